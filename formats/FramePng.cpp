#include "formats/FramePng.h"

#include "formats/PngEncoding.h"
#include "formats/PngFile.h"
#include "formats/RgbaImage.h"
#include "gif/FrameIndices.h"
#include "gif/GifImage.h"
#include "platform/FileSaving.h"
#include "platform/Streams.h"

#include <png.h>

#include <algorithm>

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

// The first palette entry that shows nothing, or -1.
int ClearEntry(const TPngLayout& layout)
{
    for (size_t i = 0; i < layout.Palette.size(); ++i)
        if (layout.Palette[i][3] == 0)
            return static_cast<int>(i);
    return -1;
}

// Row `y` as red, green, blue, alpha from the palette's entries, clear past
// the pixels the data gave.
void ColourRow(const TFrameIndices& indices, const TPngLayout& palette, int y, const std::vector<uint8_t>& row,
               std::vector<uint8_t>& rgba)
{
    const int fromData = indices.ColumnsFromData(y);
    std::fill(rgba.begin(), rgba.end(), uint8_t{0});
    for (int x = 0; x < fromData; ++x)
        std::copy_n(palette.Palette[row[static_cast<size_t>(x)]].begin(), 4, rgba.begin() + 4 * x);
}

} // namespace

void SaveFramePng(TGIFFrame& Frame, const std::string& FileName)
{
    if (!Frame.Item().HasImageData()) { // a frame made in memory: only its raster holds it
        SavePng(RgbaOfBitmap(Frame.Bitmap(), Frame.TransparentColor()), FileName);
        return;
    }
    const TFrameIndices indices = Frame.DecodeIndices();
    const TPngLayout palette = FramePalette(Frame, indices.BitCount());
    std::vector<uint8_t> row(static_cast<size_t>(indices.Width()));
    // Pixels the data of a damaged frame did not give show nothing, as in a
    // browser: the clear entry where the palette has one, else RGBA rows.
    const int clear = ClearEntry(palette);
    std::vector<uint8_t> bytes;
    if (indices.WholeFromData() || clear >= 0) {
        bytes = EncodePngRows(indices.Width(), indices.Height(), palette, [&](int y) {
            UnpackRow(indices, y, row);
            std::fill(row.begin() + indices.ColumnsFromData(y), row.end(), static_cast<uint8_t>(std::max(clear, 0)));
            return row.data();
        });
    } else {
        TPngLayout rgbaLayout;
        rgbaLayout.ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
        std::vector<uint8_t> rgba(4 * row.size());
        bytes = EncodePngRows(indices.Width(), indices.Height(), rgbaLayout, [&](int y) {
            UnpackRow(indices, y, row);
            ColourRow(indices, palette, y, row, rgba);
            return rgba.data();
        });
    }
    WriteFileSafely(FileName, [&bytes](TStream& stream) {
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    });
}

} // namespace spinnaroo
