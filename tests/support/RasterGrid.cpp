#include "RasterGrid.h"

namespace spinnaroo::test {

std::string InkGrid(TBitmap& raster, TColor background)
{
    std::string grid;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x)
            grid += raster.Pixel(x, y) == background ? '.' : '#';
        grid += '\n';
    }
    return grid;
}

std::string Grid(std::initializer_list<const char*> rows)
{
    std::string grid;
    for (const char* row : rows) {
        grid += row;
        grid += '\n';
    }
    return grid;
}

void FillWith(TBitmap& bitmap, TColor colour)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, colour);
}

} // namespace spinnaroo::test
