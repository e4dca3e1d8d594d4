// Damaged and fuzzer-made files (libnsgif's test data and its afl corpus):
// each loads, possibly marked corrupted, or is refused with one of the
// reader's own messages; every frame then decodes or is refused the same way.
// A real animation is checked pixel for pixel against giflib.
#include "GifBytes.h"
#include "support/GifCorpus.h"

#include "gif/GifImage.h"
#include "gif/GifLimits.h"
#include "platform/Exceptions.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

namespace spinnaroo {
namespace {

bool IsReaderMessage(const std::string& message)
{
    static const std::regex known("Unknown GIF version|Unrecognized extension block: [0-9A-F]{2}|" +
                                  std::string(SReadError) + "|" + SGifWrongColorCount +
                                  "|GIF frame too large: [0-9]+ x [0-9]+ pixels");
    return std::regex_match(message, known);
}

std::string Check(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    TGIFImage image;
    try {
        gifbytes::LoadBytes(image, bytes);
    } catch (const Exception& error) {
        return IsReaderMessage(error.Message()) ? "" : "load raised \"" + error.Message() + "\"";
    }
    for (int i = 0; i < image.Count(); ++i) {
        try {
            image.Frames(i)->Bitmap();
        } catch (const Exception& error) {
            if (!IsReaderMessage(error.Message()))
                return "frame " + std::to_string(i) + " raised \"" + error.Message() + "\"";
        }
    }
    return "";
}

TEST(GifRobustness, DamagedFilesLoadOrAreRefusedWithOurMessages)
{
    std::vector<std::string> files = FilesIn(CorpusPath("afl"), ".gif");
    ASSERT_EQ(files.size(), 281u);
    for (const std::string& file : FilesIn(CorpusPath("libnsgif"), ".gif"))
        files.push_back(file);
    for (const std::string& file : files)
        EXPECT_EQ(Check(file), "") << file;
}

// Both files carry no colour table at all, so frame 0 has nothing to decode
// with and is refused before its LZW data (the case they were made for) is read.
TEST(GifRobustness, FramesWithoutAnyColourTableAreRefused)
{
    for (const char* name : {"lzwof.gif", "lzwoob.gif"}) {
        const std::vector<uint8_t> bytes = ReadFileBytes(CorpusPath(std::string("libnsgif/") + name));
        TGIFImage image;
        try {
            gifbytes::LoadBytes(image, bytes);
            ADD_FAILURE() << name << " loaded";
        } catch (const EInvalidGraphicOperation& error) {
            EXPECT_EQ(error.Message(), SGifWrongColorCount) << name;
        }
        EXPECT_EQ(image.Count(), 0) << name;
    }
}

// waves.gif decoded by giflib and by us: the same frames, origins and palette indices.
TEST(GifRobustness, RealAnimationMatchesGiflib)
{
    const std::string path = CorpusPath("libnsgif/waves.gif");
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    TGIFImage image;
    gifbytes::LoadBytes(image, bytes);

    ASSERT_EQ(image.Count(), gif->ImageCount);
    EXPECT_EQ(image.ScreenWidth(), gif->SWidth);
    EXPECT_EQ(image.ScreenHeight(), gif->SHeight);
    EXPECT_FALSE(image.Corrupted());
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& theirs = gif->SavedImages[i];
        TGIFFrame& ours = *image.Frames(i);
        EXPECT_EQ(ours.Origin(), (TPoint{theirs.ImageDesc.Left, theirs.ImageDesc.Top})) << "frame " << i;
        GraphicsControlBlock control{};
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            EXPECT_EQ(ours.AnimateInterval(), control.DelayTime * 10) << "frame " << i;
            EXPECT_EQ(ours.DisposalMethod(), control.DisposalMode) << "frame " << i;
        }
        TBitmap& bitmap = ours.Bitmap();
        ASSERT_EQ(bitmap.Width(), theirs.ImageDesc.Width) << "frame " << i;
        ASSERT_EQ(bitmap.Height(), theirs.ImageDesc.Height) << "frame " << i;
        int mismatches = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                mismatches += bitmap.RawPixel(x, y) != theirs.RasterBits[y * bitmap.Width() + x];
        EXPECT_EQ(mismatches, 0) << "frame " << i;
    }
    DGifCloseFile(gif, &error);
}

} // namespace
} // namespace spinnaroo
