/*
 * Loads test corpus data: whole files as bytes, sorted directory listings, and expected frames
 * from raw RGBA or PNG files. Each pixel is repacked as a uint32 with alpha in the top byte, then
 * red, green and blue. LoadPygifCases reads a TESTS list of case names. For each name it reads an
 * INI-style .conf file whose "config" section describes the case and names one section per frame;
 * Trim, SplitCommas, ReadIni and UnquotePython serve only that parsing.
 */
#include "support/GifCorpus.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace spinnaroo {

namespace {

std::string Trim(const std::string& text)
{
    // Carriage returns are stripped too, so files with CRLF line ends read the same. An all-blank
    // text gives "".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    // Empty parts are skipped, so "a,,b" gives "a" and "b".
    while (std::getline(stream, part, ','))
        if (!Trim(part).empty())
            parts.push_back(Trim(part));
    return parts;
}

using TSections = std::map<std::string, std::map<std::string, std::string>>;

// Keys before any section header go under the "" section, and a repeated key keeps its last value.
// Lines without '=' are ignored, and '#' marks a comment only at the start of a line.
TSections ReadIni(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    TSections sections;
    std::string section;
    std::string line;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            sections[section][Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
    }
    return sections;
}

void AppendUtf8(std::string& out, unsigned codePoint)
{
    // Below 0x80 one byte is written, otherwise the two-byte form; 0xE9 gives C3 A9. A \xNN escape
    // is at most 0xFF, so two bytes cover it.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A Python string literal in single quotes; \xNN escapes are code points.
std::string UnquotePython(const std::string& literal)
{
    // The first and last characters, the quotes, are dropped. Escapes other than \x are copied
    // unchanged, backslash included.
    std::string inner = literal.substr(1, literal.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        // A "\xNN" escape needs four characters; i += 3 plus the loop's ++i steps past all of
        // them.
        if (inner[i] == '\\' && i + 3 < inner.size() && inner[i + 1] == 'x') {
            AppendUtf8(out, static_cast<unsigned>(std::stoi(inner.substr(i + 2, 2), nullptr, 16)));
            i += 3;
        } else {
            out += inner[i];
        }
    }
    return out;
}

} // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Matches on the file name's suffix. The names are sorted because directory_iterator gives
        // no set order.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TExpectedFrame LoadRgbaFrame(const std::string& path, int width, int height)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Four bytes per pixel, so a 2 x 3 frame needs exactly 24 bytes.
    if (bytes.size() != size_t(width) * height * 4)
        throw std::runtime_error(path + ": size does not match " + std::to_string(width) + " x " +
                                 std::to_string(height));
    TExpectedFrame frame{width, height, {}};
    for (size_t i = 0; i < bytes.size(); i += 4)
        frame.Pixels.push_back(uint32_t(bytes[i + 3]) << 24 | uint32_t(bytes[i]) << 16 |
                               uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return frame;
}

TExpectedFrame LoadPngFrame(const std::string& path)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels)
        throw std::runtime_error("cannot read " + path + ": " + stbi_failure_reason());
    TExpectedFrame frame{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels + 4 * i;
        frame.Pixels.push_back(uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    stbi_image_free(pixels);
    return frame;
}

std::vector<TPygifCase> LoadPygifCases(const std::string& folder)
{
    // If TESTS cannot be opened, getline fails at once and no cases are returned.
    std::ifstream list(folder + "/TESTS");
    std::vector<TPygifCase> cases;
    std::string name;
    while (std::getline(list, name)) {
        name = Trim(name);
        if (name.empty())
            continue;
        TSections ini = ReadIni(folder + "/" + name + ".conf");
        // operator[] creates missing keys as empty strings, so a missing width or height makes
        // std::stoi throw.
        auto& config = ini["config"];
        TPygifCase c;
        c.Name = name;
        c.Input = config["input"];
        c.Version = config["version"];
        c.Width = std::stoi(config["width"]);
        c.Height = std::stoi(config["height"]);
        c.LoopCount = config["loop-count"];
        c.ForceAnimation = config["force-animation"] == "yes";
        // Checked first so that a case without a comment leaves Comment untouched and
        // UnquotePython never sees an empty string.
        if (config.count("comment"))
            c.Comment = UnquotePython(config["comment"]);
        for (const std::string& frameName : SplitCommas(config["frames"])) {
            auto& section = ini[frameName];
            TPygifFrame frame;
            // A "pixels" key is preferred over "image".
            frame.Pixels = section.count("pixels") ? section["pixels"] : section["image"];
            if (section.count("delay"))
                frame.Delay = std::stoi(section["delay"]);
            c.Frames.push_back(frame);
        }
        cases.push_back(c);
    }
    return cases;
}

} // namespace spinnaroo
