// crMedianCut: boxes of histogram cells split at the pixel median of the
// widest channel; each box becomes the mean of its cells.
#include "colour/MedianCut.h"
#include "colour/Reducers.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

namespace {

uint16_t CellOf(const uint8_t* pixel)
{
    return static_cast<uint16_t>((pixel[2] >> 4) * 256 + (pixel[1] >> 4) * 16 + (pixel[0] >> 4));
}

// Counts the cells from the top image row down, noting each pixel's cell.
void CountCells(const BITMAPINFOHEADER& header, const uint8_t* source, TMedianCut& cut)
{
    for (int i = 0; i < kCellCount; ++i) {
        cut.Cells[i] = TCell{};
        cut.Cells[i].Nibble = {static_cast<uint8_t>(i >> 8), static_cast<uint8_t>((i >> 4) & 15),
                               static_cast<uint8_t>(i & 15)};
    }
    const int64_t stride = DibRowStride(header.biWidth, 24);
    uint16_t* pixelCell = cut.PixelCells.data();
    for (int y = header.biHeight - 1; y >= 0; --y) {
        const uint8_t* pixel = source + y * stride;
        for (int x = 0; x < header.biWidth; ++x, pixel += 3) {
            const uint16_t cell = CellOf(pixel);
            ++cut.Cells[cell].Count;
            *pixelCell++ = cell;
        }
    }
}

// Box 0 holds every cell that occurs, in increasing cell order.
void FillFirstBox(TMedianCut& cut, int32_t pixelTotal)
{
    for (TColorBox& box : cut.Boxes) {
        box = TColorBox{};
        box.Extent = {255, 255, 255};
    }
    TColorBox& first = cut.Boxes[0];
    uint16_t* link = &first.FirstCell;
    for (int i = 0; i < kCellCount; ++i) {
        if (cut.Cells[i].Count > 0) {
            *link = static_cast<uint16_t>(i);
            link = &cut.Cells[i].Next;
            ++first.CellCount;
        }
    }
    first.PixelTotal = pixelTotal;
    cut.BoxCount = 1;
}

// The box with the widest extent among those of more than one cell; the
// earliest box and channel win ties. False when no box can be split.
bool ChooseBoxToSplit(const TColorBox* boxes, int boxCount, int& chosen, int& channel)
{
    int widest = -1;
    for (int b = 0; b < boxCount; ++b) {
        if (boxes[b].CellCount <= 1)
            continue;
        for (int c = 0; c < 3; ++c) {
            if (boxes[b].Extent[c] > widest) {
                widest = boxes[b].Extent[c];
                chosen = b;
                channel = c;
            }
        }
    }
    return widest >= 0;
}

// Mean of a box's cells (not weighted by pixels); near-black boxes become black.
RGBQUAD BoxColour(TMedianCut& cut, int box)
{
    int n = 0;
    int sum[3] = {0, 0, 0};
    for (uint16_t c = cut.Boxes[box].FirstCell; c != kNoCell; c = cut.Cells[c].Next) {
        TCell& cell = cut.Cells[c];
        cell.PaletteIndex = static_cast<uint8_t>(box);
        for (int channel = 0; channel < 3; ++channel)
            sum[channel] += cell.Nibble[channel];
        ++n;
    }
    const auto mean = [n](int s) { return static_cast<uint8_t>((s * 16 + 15) / n); };
    const uint8_t red = mean(sum[0]);
    const uint8_t green = mean(sum[1]);
    const uint8_t blue = mean(sum[2]);
    if (red <= 16 && green <= 16 && blue <= 16)
        return RGBQUAD{};
    return RGBQUAD{blue, green, red, 0};
}

} // namespace

void SplitBoxes(TCell* cells, TColorBox* boxes, int limit, int& boxCount, uint16_t* work)
{
    int chosen = 0;
    int channel = 0;
    while (boxCount < limit && ChooseBoxToSplit(boxes, boxCount, chosen, channel)) {
        TColorBox& box = boxes[chosen];
        int m = 0;
        for (uint16_t c = box.FirstCell; c != kNoCell && m < box.CellCount; c = cells[c].Next)
            work[m++] = c;
        SortCellsOnChannel(cells, work, m, channel);
        for (int i = 0; i + 1 < m; ++i)
            cells[work[i]].Next = work[i + 1];
        box.FirstCell = work[0];

        // The first part ends at xk: the smallest k whose w0..w(k+1) exceed half the total.
        const int32_t half = box.PixelTotal / 2;
        int k = m - 2;
        int32_t running = cells[work[0]].Count;
        for (int t = 0; t + 1 < m; ++t) {
            running += cells[work[t + 1]].Count;
            if (running > half) {
                k = t;
                break;
            }
        }
        int32_t firstTotal = 0;
        for (int i = 0; i <= k; ++i)
            firstTotal += cells[work[i]].Count;

        TColorBox& fresh = boxes[boxCount];
        fresh = box;
        fresh.FirstCell = work[k + 1];
        cells[work[k]].Next = kNoCell;
        cells[work[m - 1]].Next = kNoCell;
        fresh.CellCount = m - k - 1;
        box.CellCount = k + 1;
        fresh.PixelTotal = box.PixelTotal - firstTotal;
        box.PixelTotal = firstTotal;
        // Both halves may share the bound when the cut falls inside a run of equal nibbles.
        const auto low = static_cast<uint8_t>(cells[work[k]].Nibble[channel] * 16);
        const auto high = static_cast<uint8_t>(cells[work[k + 1]].Nibble[channel] * 16);
        fresh.Extent[channel] = static_cast<uint8_t>(box.Lower[channel] + box.Extent[channel] - high);
        fresh.Lower[channel] = high;
        box.Extent[channel] = static_cast<uint8_t>(low - box.Lower[channel]);
        ++boxCount;
    }
}

std::unique_ptr<TMedianCut> CutColorBoxes(const BITMAPINFOHEADER& header, const uint8_t* source,
                                          int limit)
{
    auto cut = std::make_unique<TMedianCut>();
    const int64_t pixels = int64_t{header.biWidth} * header.biHeight;
    cut->PixelCells.resize(static_cast<size_t>(pixels));
    CountCells(header, source, *cut);
    FillFirstBox(*cut, static_cast<int32_t>(pixels));
    SplitBoxes(cut->Cells.data(), cut->Boxes.data(), std::clamp(limit, 1, kMaxBoxes), cut->BoxCount,
               cut->Work.data());
    return cut;
}

void QuantizeMedianCut(const BITMAPINFOHEADER& header, const uint8_t* source, uint8_t* dest,
                       RGBQUAD* colors, int& colorCount)
{
    const int limit = std::clamp(colorCount, 1, kMaxBoxes);
    const std::unique_ptr<TMedianCut> cut = CutColorBoxes(header, source, limit);
    for (int i = cut->BoxCount; i < limit; ++i)
        colors[i] = RGBQUAD{};
    for (int box = 0; box < cut->BoxCount; ++box)
        colors[box] = BoxColour(*cut, box);

    // The source is spent: its rows now receive the indices, still bottom-up.
    const int64_t stride = DibRowStride(header.biWidth, 8);
    std::memset(dest, 0, static_cast<size_t>(stride * header.biHeight));
    const uint16_t* pixelCell = cut->PixelCells.data();
    for (int y = header.biHeight - 1; y >= 0; --y) {
        uint8_t* out = dest + y * stride;
        for (int x = 0; x < header.biWidth; ++x)
            out[x] = cut->Cells[*pixelCell++].PaletteIndex;
    }
    colorCount = cut->BoxCount;
}

} // namespace spinnaroo
