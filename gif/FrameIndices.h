#pragma once
// A frame's palette indices as decoding its data gives them, holding only the
// rows the data can reach. Past what its bytes can expand to every pixel
// decodes as index 0 (see MaxPixelsFromData), so a small file that declares a
// huge frame costs memory for its bytes, not for its declared size.
#include <cstdint>
#include <vector>

namespace spinnaroo {

class TFrameIndices {
public:
    // Room for the first `heldRows` rows in decoding order (all rows when
    // equal to `height`), zero-filled.
    TFrameIndices(int width, int height, int bitCount, bool interlaced, int heldRows);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Bits per pixel of a row: 1, 4 or 8; rows are padded to 4 bytes.
    int BitCount() const { return FBitCount; }
    int64_t Stride() const { return FStride; }
    int HeldRows() const { return FHeldRows; }

    // The held rows as the decoder writes them: a bottom-up bitmap of
    // HeldRows() rows in decoding order.
    uint8_t* DecoderRows() { return FRows.data(); }
    // Image row y (0 = top), or nullptr when the row holds index 0 only.
    const uint8_t* ImageRow(int y) const;

    // How many pixels, in decoding order, the data itself gave: all of them
    // unless it ended or ran out early.
    int64_t PixelsFromData() const { return FPixelsFromData; }
    void SetPixelsFromData(int64_t value) { FPixelsFromData = value; }
    bool WholeFromData() const { return FPixelsFromData >= int64_t{FWidth} * FHeight; }
    // How many pixels of image row y, from its left, came from the data.
    int ColumnsFromData(int y) const;

private:
    // Image row y's place in decoding order.
    int Place(int y) const;

    int FWidth;
    int FHeight;
    int FBitCount;
    int64_t FStride;
    int FHeldRows;
    int64_t FPixelsFromData;
    std::vector<uint8_t> FRows;
    std::vector<int> FDecodingOrder; // interlaced: the place of each image row in decoding order
};

} // namespace spinnaroo
