/*
 * Builds one PNG sprite sheet from an animation's frames laid out in a grid. The layout is chosen
 * after seeing every frame once. The sheet is then encoded one grid row of frames at a time: the
 * frames are copied side by side into a band, and the band is converted to the chosen layout's
 * rows. Frames from the first pass are reused when they fit a 64 MiB budget; otherwise they are
 * painted again.
 */
#include "formats/SpriteSheet.h"

#include "formats/PngEncoding.h"
#include "platform/Exceptions.h"
#include "platform/SideBySide.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

namespace {

// The frames the layout is chosen from are kept for the sheet where they take
// at most this many bytes together; larger sheets are painted a second time.
constexpr int64_t kKeptFrameBytes = int64_t{64} << 20;

} // namespace

TSpriteGrid SpriteGridOf(int FrameCount, int FrameWidth)
{
    if (FrameCount < 1 || FrameWidth < 1 || FrameWidth > MaxSpriteSheetWidth)
        throw EInvalidGraphicOperation("A sprite sheet needs at least one frame, each at most " +
                                       std::to_string(MaxSpriteSheetWidth) + " pixels wide");
    // Starts at the most columns that fit and steps down to a divisor of the count, so every row
    // is full. Twelve frames 5000 wide fit 3 columns, giving 3 by 4; ten frames step from 3 to 2,
    // giving 2 by 5. One column always fits and divides, so the loop ends.
    int columns = std::min(FrameCount, MaxSpriteSheetWidth / FrameWidth);
    while (FrameCount % columns != 0)
        --columns;
    return {columns, FrameCount / columns};
}

std::vector<uint8_t> SpriteSheetPng(const TRgbaAnimation& Frames, const TSpriteGrid& Grid)
{
    const int count = Frames.Count();
    const int width = Frames.Width();
    const int height = Frames.Height();
    if (Grid.Columns * Grid.Rows != count)
        throw EInvalidGraphicOperation("The sprite sheet's grid does not hold its frames");
    // Thirty-six frames of 256 by 256 take 9 MiB and are kept. Sixty-four frames of 1024 by 1024
    // take 256 MiB and are painted twice.
    const bool keepFrames = int64_t{count} * width * height * 4 <= kKeptFrameBytes;
    std::vector<TRgbaImage> kept(keepFrames ? static_cast<size_t>(count) : 0);
    const TPngLayout layout = ChoosePngLayout(count, [&](int index) {
        TRgbaImage frame = Frames.Frame(index);
        if (keepFrames)
            kept[static_cast<size_t>(index)] = frame;
        return frame;
    });
    // The sheet is made a row of frames at a time, its frames side by side.
    TRgbaImage band(Grid.Columns * width, height);
    std::vector<uint8_t> bandRows;
    int bandMade = -1;
    const size_t cellRowBytes = static_cast<size_t>(width) * 4;
    return EncodePngRows(band.Width, Grid.Rows * height, layout, [&](int y) {
        const int row = y / height;
        if (row != bandMade) {
            ForEachSideBySide(Grid.Columns, [&](int column) {
                const int index = row * Grid.Columns + column;
                // A kept frame is moved out, because each frame is copied into exactly one band.
                const TRgbaImage frame = keepFrames ? std::move(kept[static_cast<size_t>(index)]) : Frames.Frame(index);
                for (int line = 0; line < height; ++line)
                    std::memcpy(band.Pixel(column * width, line), frame.Pixel(0, line), cellRowBytes);
            });
            bandRows = PngLayoutRows(band, layout);
            bandMade = row;
        }
        // The band holds `height` rows, so its byte count over `height` is one row's length. y -
        // row * height picks the line within the band.
        return bandRows.data() + static_cast<size_t>(y - row * height) * (bandRows.size() / static_cast<size_t>(height));
    });
}

} // namespace spinnaroo
