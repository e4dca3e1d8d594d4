#pragma once
// Reading the third-party GIF conformance files under tests/data/corpus: the
// pygif case descriptions and the expected composed frames (raw RGBA or PNG).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spinnaroo {

// A file of the corpus, e.g. CorpusPath("pygif/animation.gif"). Inline: the
// data folder is known to the test executables only.
#ifdef SPINNAROO_TEST_DATA
inline std::string CorpusPath(const std::string& relative)
{
    return std::string(SPINNAROO_TEST_DATA) + "/corpus/" + relative;
}
#endif
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Every file of a folder whose name ends in `suffix`, sorted by name.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& suffix);

// A composed frame as pixels 0xAARRGGBB, top row first.
struct TExpectedFrame {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// 8-bit RGBA rows of a known size.
TExpectedFrame LoadRgbaFrame(const std::string& path, int width, int height);
// Any PNG, through stb_image.
TExpectedFrame LoadPngFrame(const std::string& path);

struct TPygifFrame {
    std::string Pixels;          // file name of the expected frame (.rgba or .png)
    std::optional<int> Delay;    // hundredths of a second
};

// One pygif case as its .conf file describes it.
struct TPygifCase {
    std::string Name;
    std::string Input;
    std::string Version;
    int Width = 0;
    int Height = 0;
    std::string LoopCount;       // "0", a number, or "infinite"
    bool ForceAnimation = false;
    std::optional<std::string> Comment; // UTF-8, as the suite writes it
    std::vector<TPygifFrame> Frames;
};

// The cases listed in `folder`/TESTS, in that order.
std::vector<TPygifCase> LoadPygifCases(const std::string& folder);

} // namespace spinnaroo
