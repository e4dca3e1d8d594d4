// Every colour reduction method, through frame encoding and the GIF writer,
// decodes in giflib to the indices and colour table BitmapToMemoryStream made.
#include "colour/ColorReduction.h"
#include "gif/GifImage.h"
#include "support/DibImage.h"
#include "support/GiflibOracle.h"
#include "support/RasterBuilders.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// Frame encoding reads the shared default; each case sets it and puts it back.
class TDefaultReductionGuard {
public:
    // The saved value comes from the shared default before it is overwritten. With copying
    // deleted, each guard restores that value exactly once, in its destructor.
    explicit TDefaultReductionGuard(TColorReduction method) : FSaved(DefaultColorReduction)
    {
        DefaultColorReduction = method;
    }
    ~TDefaultReductionGuard() { DefaultColorReduction = FSaved; }
    TDefaultReductionGuard(const TDefaultReductionGuard&) = delete;
    TDefaultReductionGuard& operator=(const TDefaultReductionGuard&) = delete;

private:
    TColorReduction FSaved;
};

// Gradients with noise: several hundred histogram cells and thousands of colours.
TColor Photo(int x, int y)
{
    // The product wraps in 32 bits. Bits 27 and up add 0 to 31 to red, bits 22 to 26 add 0 to 31
    // to green, and bits 17 to 22 add 0 to 63 to blue. The uint8_t casts wrap each channel sum
    // modulo 256.
    const uint32_t noise = (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u) * 2654435761u;
    return RGB(static_cast<uint8_t>(x * 7 + (noise >> 27)), static_cast<uint8_t>(y * 11 + (noise >> 22 & 31)),
               static_cast<uint8_t>((x + y) * 3 + (noise >> 17 & 63)));
}

class ColourMethodsThroughGiflib : public ::testing::TestWithParam<TColorReduction> {};

TEST_P(ColourMethodsThroughGiflib, DecodeToTheReducedIndices)
{
    const TColorReduction method = GetParam();
    const int width = 37;
    const int height = 23;
    auto bitmap = test::MakeBitmap(width, height, Photo);
    // The expected palette and indices come from passing the method directly, while the GIF path
    // below gets it only through the shared default.
    const test::TDibImage expected = test::ParseDib(*BitmapToMemoryStream(*bitmap, pf8bit, method));

    TMemoryStream gif;
    {
        TDefaultReductionGuard guard(method);
        TGIFImage image;
        image.AddFrame(bitmap.get());
        image.EncodeAllFrames();
        image.SaveToStream(gif);
    }
    const TGiflibImage decoded = GiflibDecode(gif.Bytes());
    ASSERT_EQ(decoded.Frames.size(), 1u);
    const TGiflibFrame& frame = decoded.Frames[0];
    ASSERT_EQ(frame.Width, width);
    ASSERT_EQ(frame.Height, height);
    // An 8-bit DIB carries 256 palette entries, so the global table must match it in size and then
    // entry by entry.
    ASSERT_EQ(decoded.GlobalColors.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD& entry = expected.Colors[i];
        ASSERT_EQ(decoded.GlobalColors[i], (TGiflibRgb{entry.rgbRed, entry.rgbGreen, entry.rgbBlue})) << i;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(frame.Indices[y * width + x], expected.Index(x, y)) << x << "," << y;
}

// One test instance runs for each of the six listed methods.
INSTANTIATE_TEST_SUITE_P(EveryMethod, ColourMethodsThroughGiflib,
                         ::testing::Values(crPopularity, crMedianCut, crUniform784, crUniform666,
                                           crChannelMosaic, crGrayscale));

} // namespace
} // namespace spinnaroo
