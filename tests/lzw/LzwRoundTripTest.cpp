/*
 * Random index images go through Compress and then Decompress and must come back unchanged and not
 * damaged. The small images cover bit depths 1, 4 and 8, every width from 1 to 67, heights around
 * the interlace pass boundaries, and both row orders. The large images cover long streams with 2,
 * 16 and 256 colours.
 */
#include "LzwTestKit.h"

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

TEST(LzwRoundTrip, RandomImagesComeBackUnchanged)
{
    for (int bits : {1, 4, 8})
        for (int width = 1; width <= 67; ++width)
            for (int height : {1, 2, 3, 4, 5, 8, 9, 16, 17, 33})
                for (bool interlaced : {false, true}) {
                    // The seed depends on the depth, width and height, so each case gets its own
                    // image that repeats from run to run. For example, 4 bits, width 3 and height
                    // 5 give 40028 + 303 + 5 = 40336.
                    const TIndexImage image = RandomImage(
                        width, height, bits, static_cast<uint32_t>(bits * 10007 + width * 101 + height));
                    TDecodeOptions options;
                    options.Interlaced = interlaced;
                    const TDecodeResult result =
                        Decompress(Compress(image, interlaced), width, height, bits, options);
                    ASSERT_EQ(result.Pixels, image.Pixels)
                        << width << "x" << height << " at " << bits << (interlaced ? " interlaced" : "");
                    ASSERT_FALSE(result.Damaged);
                }
}

TEST(LzwRoundTrip, LargeImagesWithManyClearCodes)
{
    for (int colours : {2, 16, 256}) {
        // Each 350000-pixel image uses its colour count as the seed, and only sequential rows are
        // tested.
        const TIndexImage image = RandomImage(700, 500, 8, static_cast<uint32_t>(colours), colours);
        EXPECT_EQ(Decompress(Compress(image, false), 700, 500, 8).Pixels, image.Pixels) << colours;
    }
}

} // namespace
} // namespace spinnaroo
