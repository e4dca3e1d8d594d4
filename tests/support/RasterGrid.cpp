/*
 * Turns bitmaps into text that test failures can print. A raster becomes a grid of '.' and '#',
 * tests write expected grids in the same form, and FirstDifference locates where two rasters
 * disagree.
 */
#include "support/RasterGrid.h"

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

std::string FirstDifference(TBitmap& actual, TBitmap& expected)
{
    // Rows are scanned from the top and each row from the left, so the reported pixel is the first
    // in reading order.
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

} // namespace spinnaroo::test
