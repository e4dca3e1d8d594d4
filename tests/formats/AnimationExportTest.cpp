// APNG and WebP read back by independent decoders: size, frame count, delays,
// looping and every pixel, alpha included, against our own frames.
#include "AnimationDecoders.h"

#include "formats/SpinnerExport.h"
#include "formats/SpinnerFrames.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {
namespace {

struct TExportCase {
    TOutputFormat Format;
    TOrvoGifSettings Settings; // Size, MSec, Deg, Pattern, Fore, Tran, Back, TranCol
};

// gtest uses this to describe a case's parameters in test names and failure messages.
void PrintTo(const TExportCase& c, std::ostream* out)
{
    const TOrvoGifSettings& s = c.Settings;
    *out << OutputFormatName(c.Format) << " size " << s.Size << " msec " << s.MSec << " deg " << s.Deg
         << " pattern " << s.Pattern << (s.Tran ? " transparent" : " opaque") << (s.Smooth ? " smooth" : "");
}

std::vector<uint8_t> Saved(const TExportCase& c)
{
    TMemoryStream stream;
    SaveSpinnerToStream(c.Settings, c.Format, stream);
    return stream.Bytes();
}

TDecodedAnimation Decode(TOutputFormat format, const std::vector<uint8_t>& bytes)
{
    // Every format other than APNG goes to the WebP decoder.
    return format == ofApng ? DecodeApng(bytes) : DecodeWebp(bytes);
}

class AnimationExportTest : public ::testing::TestWithParam<TExportCase> {};

// A frame equal to the one before may be merged into it (libwebp does, and
// writes a still picture when all are equal), so the decoded frames are
// compared with ours along the time line.
TEST_P(AnimationExportTest, DecodesToOurFramesLoopingForEver)
{
    const TExportCase& c = GetParam();
    const TDecodedAnimation decoded = Decode(c.Format, Saved(c));
    const TSpinnerFrames frames(c.Settings);
    // One frame per step of the turn: 30 degrees gives 12 frames.
    ASSERT_EQ(frames.Count(), 360 / c.Settings.Deg);
    EXPECT_EQ(decoded.Width, c.Settings.Size);
    EXPECT_EQ(decoded.Height, c.Settings.Size);
    // A single decoded frame is a still picture, which carries no loop count.
    if (decoded.Frames.size() > 1) {
        EXPECT_EQ(decoded.LoopCount, 0);
    }
    int index = 0;
    for (size_t shown = 0; shown < decoded.Frames.size(); ++shown) {
        // A lone frame stands for the whole cycle, MSec times the frame count.
        const double delay = decoded.Frames.size() == 1 ? c.Settings.MSec * frames.Count() : decoded.DelaysMs[shown];
        // A decoded frame that lasts longer stands for several of ours merged. With MSec 75, a
        // delay of 150 gives 2 repeats.
        const int repeats = static_cast<int>(delay / c.Settings.MSec);
        ASSERT_GE(repeats, 1) << "decoded frame " << shown;
        // The delay must be a whole multiple of MSec, otherwise the time line drifts.
        ASSERT_DOUBLE_EQ(delay, repeats * c.Settings.MSec) << "decoded frame " << shown;
        for (int repeat = 0; repeat < repeats; ++repeat, ++index) {
            ASSERT_LT(index, frames.Count());
            const TRgbaImage expected = frames.Frame(index);
            if (repeat > 0) {
                // A frame can only be merged into the one before it if the two are equal.
                EXPECT_EQ(expected.Pixels, frames.Frame(index - 1).Pixels) << "frame " << index << " merged but differs";
            }
            const std::vector<uint8_t>& actual = decoded.Frames[shown];
            ASSERT_EQ(actual.size(), expected.Pixels.size());
            for (size_t i = 0; i < actual.size(); i += 4) {
                const auto where = ::testing::Message() << "frame " << index << " pixel " << i / 4;
                // Alpha is compared first for every pixel, so a pixel that should be invisible
                // must decode as invisible.
                ASSERT_EQ(actual[i + 3], expected.Pixels[i + 3]) << where;
                // The colour of an invisible pixel is free.
                for (size_t channel = 0; channel < 3 && actual[i + 3] != 0; ++channel)
                    ASSERT_EQ(actual[i + channel], expected.Pixels[i + channel]) << where;
            }
        }
    }
    // The decoded time line must use up exactly all of our frames.
    EXPECT_EQ(index, frames.Count());
    // APNG keeps every frame.
    if (c.Format == ofApng) {
        EXPECT_EQ(static_cast<int>(decoded.Frames.size()), frames.Count());
    }
}

std::vector<TExportCase> ExportCases()
{
    const TOrvoGifSettings settings[] = {
        {32, 75, 30, 0, clBlack, true, clWhite, 0x563412},
        {48, 100, 45, 3, clNavy, false, clYellow, clRed},
        {64, 33, 60, 5, clBlue, true, clYellow, clGreen},
        {40, 1000, 30, 6, clFuchsia, true, clAqua, clBlack},
        {50, 65535, 30, 8, clRed, false, clBlack, clLime},
        {96, 10, 45, 9, clTeal, true, clSilver, clOlive},
        {8, 75, 30, 8, clBlack, true, clWhite, clRed},
        {32, 75, 30, 0, clNavy, true, clWhite, clRed, true},
        {48, 80, 45, 8, clRed, false, clBlack, clLime, true},
    };
    std::vector<TExportCase> cases;
    // Each settings row runs in both formats, giving 18 cases.
    for (const TOutputFormat format : {ofApng, ofWebp})
        for (const TOrvoGifSettings& s : settings)
            cases.push_back({format, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Formats, AnimationExportTest, ::testing::ValuesIn(ExportCases()));

TEST(ApngTest, DelayIsTheExactFractionOfASecond)
{
    for (const int msec : {75, 10, 333, 1000, 65535}) {
        TMemoryStream stream;
        SaveSpinnerToStream({16, msec, 60, 2, clBlack, true, clWhite, clRed}, ofApng, stream);
        for (const TRawChunk& chunk : ReadChunks(stream.Bytes()))
            if (chunk.Type == "fcTL") {
                const int numerator = BigEndian16(&chunk.Data[20]);
                const int denominator = BigEndian16(&chunk.Data[22]);
                // Cross-multiplying tests numerator / denominator == msec / 1000 without rounding.
                // A delay of 3/40 passes for 75 ms because 3 * 1000 == 75 * 40.
                EXPECT_EQ(numerator * 1000, msec * denominator) << msec;
            }
    }
}

TEST(ApngTest, PlainPngReadersShowTheFirstFrame)
{
    const TOrvoGifSettings settings{32, 75, 30, 8, clNavy, true, clWhite, clRed};
    TMemoryStream stream;
    SaveSpinnerToStream(settings, ofApng, stream);
    const TDecodedAnimation still = DecodePng(stream.Bytes());
    // The default image of the APNG is frame 0, so a reader that ignores the animation chunks must
    // see that first frame.
    EXPECT_EQ(still.Frames.at(0), DecodeApng(stream.Bytes()).Frames.at(0));
}

} // namespace
} // namespace spinnaroo::test
