#include "cli/Commands.h"
#include "cli/GifLoading.h"

#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace spinnaroo {

namespace {

void CreateFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        throw EFOpenError("Cannot create folder \"" + dir + "\". " + error.message());
    if (!std::filesystem::is_directory(dir))
        throw EFOpenError("Cannot create folder \"" + dir + "\". Not a directory");
}

std::string FrameFileName(const std::string& dir, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.bmp", index);
    return (std::filesystem::path(dir) / name).string();
}

} // namespace

void RunFrames(const std::string& fileName, const std::string& dir)
{
    // Every frame is decoded before the first file is written.
    const std::unique_ptr<TGIFImage> image = LoadDecodedGif(fileName);
    CreateFolder(dir);
    for (int index = 0; index < image->Count(); ++index)
        image->Frames(index)->Bitmap().SaveToFile(FrameFileName(dir, index));
    // New files are not synced one by one: the folder is, once.
    SyncFolder(dir);
}

} // namespace spinnaroo
