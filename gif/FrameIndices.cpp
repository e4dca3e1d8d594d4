/*
 * Holds decoded palette indices as a bottom-up bitmap of only the first rows in decoding order,
 * and maps image rows to places in that order so that interlaced frames read top to bottom.
 */
#include "gif/FrameIndices.h"

#include "lzw/Lzw.h"
#include "platform/Dib.h"

#include <algorithm>

namespace spinnaroo {

TFrameIndices::TFrameIndices(int width, int height, int bitCount, bool interlaced, int heldRows)
    : FWidth(width), FHeight(height), FBitCount(bitCount), FStride(DibRowStride(width, bitCount)),
      FHeldRows(heldRows), FPixelsFromData(int64_t{width} * height), FRows(static_cast<size_t>(FStride * heldRows), 0)
{
    if (!interlaced)
        return;
    FDecodingOrder.resize(static_cast<size_t>(height));
    int pass = 0;
    int row = 0;
    // Walks the rows in interlaced order, recording for each image row its place in the walk.
    for (int place = 0; place < height && row < height; ++place) {
        FDecodingOrder[static_cast<size_t>(row)] = place;
        row = NextInterlacedRow(row, height, pass);
    }
}

int TFrameIndices::ColumnsFromData(int y) const
{
    // Example: width 10 with 25 pixels from the data gives place 2 five columns (25 - 20), and
    // place 3 none after the clamp.
    return static_cast<int>(std::clamp<int64_t>(FPixelsFromData - int64_t{Place(y)} * FWidth, 0, FWidth));
}

int TFrameIndices::Place(int y) const
{
    return FDecodingOrder.empty() ? y : FDecodingOrder[static_cast<size_t>(y)];
}

const uint8_t* TFrameIndices::ImageRow(int y) const
{
    const int place = Place(y);
    if (place >= FHeldRows)
        return nullptr;
    // Place 0 is the last row stored, since the rows are held bottom-up.
    return FRows.data() + static_cast<size_t>(FHeldRows - 1 - place) * static_cast<size_t>(FStride);
}

} // namespace spinnaroo
