/*
 * Runs a bitmap through BitmapToMemoryStream at 8 bits and parses the result, expecting the stream
 * rewound to position 0. Entry reads one table entry back as a colour and requires its reserved
 * byte to be zero.
 */
#pragma once
// A bitmap through BitmapToMemoryStream at 8 bits, taken apart.
#include "colour/ColorReduction.h"
#include "support/DibImage.h"

#include <gtest/gtest.h>

namespace spinnaroo::test {

inline TDibImage Reduced(TBitmap& bitmap, TColorReduction method)
{
    std::unique_ptr<TMemoryStream> stream = BitmapToMemoryStream(bitmap, pf8bit, method);
    EXPECT_EQ(stream->Position(), 0);
    return ParseDib(*stream);
}

inline TColor Entry(const TDibImage& image, int index)
{
    const RGBQUAD& entry = image.Colors.at(index);
    EXPECT_EQ(entry.rgbReserved, 0);
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

} // namespace spinnaroo::test
