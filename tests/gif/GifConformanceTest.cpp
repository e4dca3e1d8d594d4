// Conformance against files nobody here wrote: the pygif suite and peterdn's
// ImageMagick animations. Each case is loaded by our reader, composed frame
// by frame with TFrameComposer and compared with the suite's expected frames.
// Where our reader's documented behaviour differs from what a suite wants,
// the table below says what we do instead and why; no case is left out.
#include "GifBytes.h"
#include "support/GifCorpus.h"

#include "gif/FrameComposer.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace spinnaroo {
namespace {

// outcome must equal the string Outcome() returns, word for word; reason is only printed when a
// case fails.
struct TDifference {
    std::string outcome; // what our reader does, as Outcome() words it
    const char* reason;
};

// pygif cases whose outcome differs from what the suite expects.
const std::map<std::string, TDifference>& PygifDifferences()
{
    // readError repeats the "refused: " prefix that Outcome puts before a load exception's
    // message. It is used only on the first call, when the static map is built.
    const std::string readError = std::string("refused: ") + SReadError;
    static const std::map<std::string, TDifference> differences = {
        {"no-data",
         {"shows 0 frame(s), expected 1",
          "a file without image blocks gives an image without frames; the suite shows an empty screen"}},
        {"image-zero-width",
         {"frame 0: pixel (0, 0) is ff000000, expected 0",
          "width 0 takes the screen width, and with no data behind the descriptor the trailer is read as "
          "the code size: the frame is kept, corrupted, its pixels at entry 0 (black)"}},
        {"image-zero-height",
         {readError, "the descriptor announces a local colour table that the file cuts short: a read error"}},
        {"image-zero-size",
         {readError, "the descriptor announces a local colour table that the file cuts short: a read error"}},
        {"many-clears",
         {"frame 0: pixel (0, 0) is ff000000, expected ffffffff",
          "the LZW decoder takes the code after a clear code as a literal, so a second clear code in a row "
          "becomes a pixel of entry 8 masked to 3 bits (entry 0)"}},
        {"double-clears",
         {"frame 0: pixel (0, 0) is ff000000, expected ffffffff",
          "the code after a clear code is a literal, even when it is another clear code"}},
        {"invalid-code",
         {"loads 1 frame(s)",
          "a code beyond the table decodes as the previous string plus its first pixel; damaged data is "
          "tolerated rather than refused"}},
        {"invalid-colors",
         {"loads 1 frame(s)",
          "pixel values are masked to the bit width of the colour table, so index 2 of a 2-entry table "
          "shows entry 0; nothing is refused"}},
        {"max-codes",
         {"frame 0: pixel (0, 0) is ff000000, expected ff0000ff",
          "the decoder accepts minimum code sizes 2 to 9; 11 marks the frame corrupted and leaves it at "
          "entry 0"}},
        {"overflow-codes",
         {"loads 1 frame(s), corrupted",
          "a code size above 9 is damaged data, tolerated: the frame stays, marked corrupted"}},
        {"overflow-codes-max",
         {"loads 1 frame(s), corrupted",
          "a code size above 9 is damaged data, tolerated: the frame stays, marked corrupted"}},
        {"loop-max", {"loop count 30000, expected 65535", "RepeatCount is held at 30000 at most"}},
        {"plain-text",
         {"loads 1 frame(s)",
          "the plain text block is dropped and the image after it kept; the suite leaves the whole file out"}},
        {"unknown-extension",
         {"refused: Unrecognized extension block: 2A",
          "only the four GIF89a extension labels are known; any other label is an error"}},
        {"gif87a-animation",
         {"loop count 0, expected infinite",
          "without a loop block an animation plays once (Looping false); the suite assumes it loops"}},
    };
    // The map is a function-local static, so it is built once and shared by every call.
    return differences;
}

std::string Hex(uint32_t value)
{
    // Lower-case hex without padding, e.g. 0xff000000 gives "ff000000", the form the outcome
    // strings above use.
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// "" when `actual` shows `expected`: transparent where it is transparent,
// the same colour where it is opaque.
std::string CompareFrame(const TFrameComposer& composer, const TExpectedFrame& expected)
{
    // A size mismatch is reported before any pixel is compared.
    if (composer.Width() != expected.Width || composer.Height() != expected.Height)
        return "screen " + std::to_string(composer.Width()) + " x " + std::to_string(composer.Height()) +
               ", expected " + std::to_string(expected.Width) + " x " + std::to_string(expected.Height);
    // Pixels are row-major: index i is column i % Width and row i / Width.
    for (size_t i = 0; i < expected.Pixels.size(); ++i) {
        const uint32_t want = expected.Pixels[i];
        const uint32_t got = composer.Pixels()[i];
        // The top byte is alpha. An expected alpha of 0 only needs the result to be transparent,
        // whatever its colour. Any other alpha counts as opaque and needs an exact colour with
        // alpha FF, so expected 80ff0000 must come out as ffff0000.
        const bool same = (want >> 24) == 0 ? (got >> 24) == 0 : got == (want | 0xFF000000);
        if (!same)
            return "pixel (" + std::to_string(i % expected.Width) + ", " + std::to_string(i / expected.Width) +
                   ") is " + Hex(got) + ", expected " + Hex(want);
    }
    return "";
}

// Our frames that end each displayed frame: an image with a delay ends one,
// images without delay are drawn together, unless the suite forces one frame per image.
std::vector<int> DisplayedFrameEnds(TGIFImage& image, bool onePerImage)
{
    // With delays 0, 0, 10, 0 the ends are {2, 3}: frames 0 to 2 show as one displayed frame, and
    // the last image always ends one.
    std::vector<int> ends;
    for (int i = 0; i < image.Count(); ++i)
        if (onePerImage || image.Frames(i)->AnimateInterval() > 0 || i == image.Count() - 1)
            ends.push_back(i);
    return ends;
}

std::string LoopText(TGIFImage& image)
{
    // When Looping is false the text is "0" whatever RepeatCount holds. A repeat count of 0 while
    // looping means forever.
    if (!image.Looping())
        return "0";
    return image.RepeatCount() == 0 ? "infinite" : std::to_string(image.RepeatCount());
}

// All comment lines of the image and of its frames, joined.
std::string CommentText(TGIFImage& image)
{
    std::string text;
    // Frame comments come first, in frame order, and the image's own comment last.
    for (int i = 0; i < image.Count(); ++i)
        if (const TExtension* comment = LocateExtension(image.Frames(i)->Extensions(), etComment))
            for (const std::string& line : comment->FData->Lines())
                text += line;
    for (const std::string& line : image.Comment().Lines())
        text += line;
    return text;
}

// What our reader makes of a pygif case: "as expected", or the first
// difference found.
std::string Outcome(const TPygifCase& c)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath("pygif/" + c.Input));
    TGIFImage image;
    // Any Exception thrown while loading becomes "refused: " plus its message, the form the
    // differences table records.
    try {
        gifbytes::LoadBytes(image, bytes);
    } catch (const Exception& error) {
        return "refused: " + error.Message();
    }
    // A case with no expected frames passes only when nothing is loaded. Otherwise the result
    // reports the frame count and whether the image is corrupted.
    if (c.Frames.empty())
        return image.Count() == 0 ? "as expected"
                                  : "loads " + std::to_string(image.Count()) + " frame(s)" +
                                        (image.Corrupted() ? ", corrupted" : "");
    const std::vector<int> ends = DisplayedFrameEnds(image, c.ForceAnimation);
    if (ends.size() != c.Frames.size())
        return "shows " + std::to_string(ends.size()) + " frame(s), expected " + std::to_string(c.Frames.size());
    // The version is compared as text: gv87a gives "GIF87a" and anything else gives "GIF89a".
    if (std::string(image.Version() == gv87a ? "GIF87a" : "GIF89a") != c.Version)
        return "version differs";
    if (LoopText(image) != c.LoopCount)
        return "loop count " + LoopText(image) + ", expected " + c.LoopCount;
    // The suite writes comments as UTF-8, our system's 8-bit code page.
    if (c.Comment && CommentText(image) != *c.Comment)
        return "comment differs";
    TFrameComposer composer(image);
    for (size_t k = 0; k < c.Frames.size(); ++k) {
        const TPygifFrame& expected = c.Frames[k];
        // The frame that ends displayed frame k carries its delay. The suite gives hundredths and
        // AnimateInterval gives milliseconds, so a suite delay of 5 must read 50.
        TGIFFrame& last = *image.Frames(ends[k]);
        if (expected.Delay && last.AnimateInterval() != *expected.Delay * 10)
            return "frame " + std::to_string(k) + ": delay " + std::to_string(last.AnimateInterval()) + " ms";
        // One composer serves every displayed frame, and ends are passed in increasing order.
        composer.ComposeFrame(ends[k]);
        const std::string path = CorpusPath("pygif/" + expected.Pixels);
        // Expected frames are either PNG files or raw RGBA sized by the case's width and height.
        const TExpectedFrame frame = expected.Pixels.ends_with(".png")
                                         ? LoadPngFrame(path)
                                         : LoadRgbaFrame(path, c.Width, c.Height);
        const std::string difference = CompareFrame(composer, frame);
        if (!difference.empty())
            return "frame " + std::to_string(k) + ": " + difference;
    }
    return "as expected";
}

// peterdn's animations: frames/<name>-<N>.png is the screen after frame N.
TEST(GifConformance, PeterdnSuite)
{
    const std::vector<std::string> files = FilesIn(CorpusPath("peterdn/gifs"), ".gif");
    // The corpus must hold exactly 13 animations, so a changed corpus fails here and not silently.
    ASSERT_EQ(files.size(), 13u);
    for (const std::string& path : files) {
        // The stem is the file name without its folder and the 4-character ".gif". For
        // "/a/gifs/spin.gif" the slash is at 7 and the size is 16, so substr(8, 4) gives "spin".
        const std::string stem = path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 5);
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        TGIFImage image;
        gifbytes::LoadBytes(image, bytes);
        // <name>-<N>.png for animations, <name>.png for still images.
        const std::string folder = CorpusPath("peterdn/gifs/frames/");
        const std::vector<std::string> present = FilesIn(folder, ".png");
        const auto exists = [&](const std::string& file) {
            return std::find(present.begin(), present.end(), folder + file) != present.end();
        };
        std::vector<std::string> expectedFrames;
        // Numbered frames are collected from 0 while each next file exists; the first gap ends the
        // list.
        while (exists(stem + "-" + std::to_string(expectedFrames.size()) + ".png"))
            expectedFrames.push_back(folder + stem + "-" + std::to_string(expectedFrames.size()) + ".png");
        // A still image has one unnumbered expectation, used only when no numbered file exists.
        if (expectedFrames.empty() && exists(stem + ".png"))
            expectedFrames.push_back(folder + stem + ".png");
        const int expectedCount = static_cast<int>(expectedFrames.size());
        ASSERT_GT(expectedCount, 0) << stem;
        // There is one expected PNG per frame, so the frame count must match before any composing.
        ASSERT_EQ(image.Count(), expectedCount) << stem;
        EXPECT_FALSE(image.Corrupted()) << stem;
        TFrameComposer composer(image);
        for (int i = 0; i < expectedCount; ++i) {
            composer.ComposeFrame(i);
            EXPECT_EQ(CompareFrame(composer, LoadPngFrame(expectedFrames[i])), "") << stem << ", frame " << i;
        }
    }
}

TEST(GifConformance, PygifSuite)
{
    const std::vector<TPygifCase> cases = LoadPygifCases(CorpusPath("pygif"));
    // The suite must hold exactly 84 cases.
    ASSERT_EQ(cases.size(), 84u);
    const auto& differences = PygifDifferences();
    for (const TPygifCase& c : cases) {
        const auto difference = differences.find(c.Name);
        // A case missing from the table must come out as expected. A listed case must still give
        // its recorded outcome, so a change in the reader fails either way.
        if (difference == differences.end()) {
            EXPECT_EQ(Outcome(c), "as expected") << c.Name;
        } else {
            EXPECT_EQ(Outcome(c), difference->second.outcome) << c.Name << ", differing because "
                                                              << difference->second.reason;
        }
    }
    // Each table entry must name a real case, so a renamed or removed case cannot leave a stale
    // entry behind.
    for (const auto& [name, difference] : differences)
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const TPygifCase& c) { return c.Name == name; }))
            << name << " is not a case of the suite";
}

} // namespace
} // namespace spinnaroo
