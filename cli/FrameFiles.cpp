/*
 * Names and finds the files that the frames command writes. FrameFileName builds one name.
 * FrameFilesIn lists the regular entries of a folder whose names match either format, so that
 * RefuseEarlierFrames can report them or RemoveEarlierFrames can delete them, leaving any other
 * file alone.
 */
#include "cli/FrameFiles.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;

// frame-NNN.png or frame-NNN.bmp, three digits at least: frame 1000 is frame-1000.png.
bool IsFrameFileName(std::string_view name)
{
    // The shortest match is the prefix, three digits and a four-character extension, as in
    // frame-000.png. A name such as frame-7.png is not taken as a frame file.
    constexpr std::string_view prefix = "frame-";
    constexpr size_t extension = 4;
    if (name.size() < prefix.size() + 3 + extension || !name.starts_with(prefix) ||
        !(name.ends_with(".png") || name.ends_with(".bmp")))
        return false;
    // Only the part between prefix and extension must be digits: frame-12a.png fails and
    // frame-1000.png passes.
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - extension);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string FrameFileName(int index, TFrameFileFormat format)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.%s", index, format == ffPng ? "png" : "bmp");
    return name;
}

std::vector<std::string> FrameFilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    // A missing path, or one that is not a folder, yields no names rather than an error.
    if (!fs::is_directory(dir, error))
        return names;
    fs::directory_iterator entries(dir, error);
    if (error)
        throw EFOpenError("Cannot read folder \"" + dir + "\". " + error.message());
    for (const fs::directory_entry& entry : entries)
        if (IsFrameFileName(entry.path().filename().string()) && !entry.is_directory(error))
            names.push_back(entry.path().filename().string());
    // Sorting is by name, which matches frame order only up to frame-999: frame-1000.png sorts
    // before frame-101.png.
    std::sort(names.begin(), names.end());
    return names;
}

void RefuseEarlierFrames(const std::string& dir)
{
    const std::vector<std::string> names = FrameFilesIn(dir);
    if (names.empty())
        return;
    const std::string which = names.size() == 1 ? "a frame file (" + names.front() + ")"
                                                : std::to_string(names.size()) + " frame files (" + names.front() +
                                                      " to " + names.back() + ")";
    throw EFOpenError("Folder \"" + dir + "\" already holds " + which +
                      " from an earlier run, which would mix with the new frames; give --overwrite to remove "
                      "them first, or choose another folder");
}

void RemoveEarlierFrames(const std::string& dir)
{
    for (const std::string& name : FrameFilesIn(dir)) {
        std::error_code error;
        // Stops at the first file that cannot be removed; the files before it are already gone.
        fs::remove(fs::path(dir) / name, error);
        if (error)
            throw EFOpenError("Cannot remove \"" + (fs::path(dir) / name).string() + "\". " + error.message());
    }
}

} // namespace spinnaroo
