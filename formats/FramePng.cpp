#include "formats/FramePng.h"

#include "formats/PngEncoding.h"
#include "formats/PngFile.h"
#include "formats/RgbaImage.h"
#include "gif/FrameIndices.h"
#include "gif/GifImage.h"
#include "platform/FileSaving.h"
#include "platform/Streams.h"

#include <png.h>

namespace spinnaroo {

namespace {

// The frame's table as the decoded raster shows it, the transparent colour
// as invisible black, the way RgbaOfBitmap gives it.
TPngLayout FramePalette(const TGIFFrame& frame, int bitCount)
{
    const TGIFColorTable& table = frame.Item().FColorMap;
    TPngLayout layout;
    layout.ColorType = PNG_COLOR_TYPE_PALETTE;
    layout.BitDepth = bitCount;
    for (int i = 0; i < (1 << bitCount); ++i) {
        const uint8_t* rgb = table.Colors[i];
        const TColor colour = RGB(rgb[0], rgb[1], rgb[2]);
        layout.Palette.push_back(colour == frame.TransparentColor() ? std::array<uint8_t, 4>{}
                                                                     : std::array<uint8_t, 4>{rgb[0], rgb[1], rgb[2], 255});
    }
    return layout;
}

// Row `y` of the frame's indices, one index a byte.
void UnpackRow(const TFrameIndices& indices, int y, std::vector<uint8_t>& row)
{
    const uint8_t* packed = indices.ImageRow(y);
    if (packed == nullptr) {
        std::fill(row.begin(), row.end(), uint8_t{0});
        return;
    }
    const int bits = indices.BitCount();
    const int perByte = 8 / bits;
    const int mask = (1 << bits) - 1;
    for (size_t x = 0; x < row.size(); ++x) {
        const int shift = 8 - bits * (1 + static_cast<int>(x % perByte));
        row[x] = static_cast<uint8_t>((packed[x / perByte] >> shift) & mask);
    }
}

} // namespace

void SaveFramePng(TGIFFrame& Frame, const std::string& FileName)
{
    if (!Frame.Item().HasImageData()) { // a frame made in memory: only its raster holds it
        SavePng(RgbaOfBitmap(Frame.Bitmap(), Frame.TransparentColor()), FileName);
        return;
    }
    const TFrameIndices indices = Frame.DecodeIndices();
    const TPngLayout layout = FramePalette(Frame, indices.BitCount());
    std::vector<uint8_t> row(static_cast<size_t>(indices.Width()));
    const std::vector<uint8_t> bytes =
        EncodePngRows(indices.Width(), indices.Height(), layout, [&](int y) {
            UnpackRow(indices, y, row);
            return row.data();
        });
    WriteFileSafely(FileName, [&bytes](TStream& stream) {
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    });
}

} // namespace spinnaroo
