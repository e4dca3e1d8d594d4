// Clipping: a shape crossing an edge paints exactly what the same shape paints
// on a larger raster, and no coordinate makes the canvas write outside.
#include "support/RasterBuilders.h"
#include "support/RasterGrid.h"

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace spinnaroo {
namespace {

constexpr int kSize = 10;
constexpr int kPad = 20;

using TDrawing = std::function<void(TCanvas&, int dx, int dy)>;

void PrepareCanvas(TCanvas& canvas)
{
    canvas.Brush().SetColor(clBlack);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Pen().SetStyle(psClear);
}

// Draws on a kSize raster and, shifted by kPad, on a larger one; returns the
// small raster's grid and the larger raster's grid of the same window.
std::pair<std::string, std::string> ClippedAndWindow(const TDrawing& draw)
{
    TBitmap small(kSize, kSize);
    test::FillWith(small, clWhite);
    PrepareCanvas(small.Canvas());
    draw(small.Canvas(), 0, 0);

    TBitmap large(kSize + 2 * kPad, kSize + 2 * kPad);
    test::FillWith(large, clWhite);
    PrepareCanvas(large.Canvas());
    draw(large.Canvas(), kPad, kPad);
    const auto window =
        test::MakeBitmap(kSize, kSize, [&](int x, int y) { return large.Pixel(x + kPad, y + kPad); });
    return {test::InkGrid(small, clWhite), test::InkGrid(*window, clWhite)};
}

struct TEdgeCase {
    const char* Name;
    int X; // where the shape's reference point goes
    int Y;
};

// Shapes hanging over the left, top, right and bottom edges and every corner.
const TEdgeCase kEdges[] = {{"left", -3, 4},  {"top", 4, -2},     {"right", 8, 4},     {"bottom", 4, 8},
                            {"top-left", -2, -2}, {"bottom-right", 8, 8}, {"top-right", 8, -2}, {"bottom-left", -2, 8}};

TEST(CanvasClipTest, ShapesOverAnEdgeMatchTheSameShapesOnALargerRaster)
{
    const std::pair<const char*, std::function<void(TCanvas&, int, int)>> shapes[] = {
        {"rect", [](TCanvas& c, int x, int y) { c.FillRect(Rect(x - 3, y - 2, x + 4, y + 3)); }},
        {"ellipse", [](TCanvas& c, int x, int y) { c.Ellipse(x - 4, y - 3, x + 4, y + 5); }},
        {"pie", [](TCanvas& c, int x, int y) { c.Pie(x - 5, y - 5, x + 5, y + 5, x - 1, y - 5, x + 5, y + 2); }},
        {"band", [](TCanvas& c, int x, int y) {
             const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3,
                                           LOGBRUSH{BS_SOLID, clBlack, 0}, 0, nullptr);
             c.Pen().SetHandle(pen);
             c.MoveTo(x - 6, y - 2);
             c.LineTo(x + 5, y + 3);
             c.Pen().SetStyle(psClear);
             DeleteObject(pen);
         }},
        {"line", [](TCanvas& c, int x, int y) {
             c.Pen().SetStyle(psSolid);
             c.MoveTo(x - 12, y - 6);
             c.LineTo(x + 12, y + 6);
             c.MoveTo(x - 6, y + 12);
             c.LineTo(x + 6, y - 12);
             c.Pen().SetStyle(psClear);
         }},
    };
    for (const auto& [shape, paint] : shapes)
        for (const TEdgeCase& edge : kEdges) {
            SCOPED_TRACE(std::string(shape) + " over the " + edge.Name + " edge");
            const auto [clipped, window] = ClippedAndWindow(
                [&](TCanvas& canvas, int dx, int dy) { paint(canvas, edge.X + dx, edge.Y + dy); });
            EXPECT_EQ(clipped, window);
            EXPECT_NE(clipped.find('#'), std::string::npos);
        }
}

TEST(CanvasClipTest, ExtremeCoordinatesNeverWriteOutsideTheRaster)
{
    // The raster sits inside a larger buffer only through its own pixels; the
    // sanitizer build catches any write beyond them.
    TBitmap bitmap(kSize, kSize);
    test::FillWith(bitmap, clWhite);
    TCanvas& canvas = bitmap.Canvas();
    PrepareCanvas(canvas);

    canvas.Ellipse(INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN + 5);
    canvas.Ellipse(INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX);
    canvas.Pie(-1000, -1000, -900, -900, INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    canvas.FillRect(Rect(INT_MAX - 1, 0, INT_MAX, kSize));
    canvas.Pen().SetStyle(psSolid);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MIN, INT_MAX);
    EXPECT_EQ(test::InkGrid(bitmap, clWhite).find('#'), std::string::npos);

    // Huge shapes around the raster cover it completely.
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(test::InkGrid(bitmap, clWhite).find('.'), std::string::npos);

    test::FillWith(bitmap, clWhite);
    canvas.Pen().SetStyle(psClear);
    canvas.Pie(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, 0, 0, INT_MIN);
    const std::string quarter = test::InkGrid(bitmap, clWhite);
    EXPECT_EQ(quarter.find('#'), std::string::npos) << "the upper right quarter lies above row 0";

    test::FillWith(bitmap, clWhite);
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE, UINT32_MAX,
                                  LOGBRUSH{BS_SOLID, clBlack, 0}, 0, nullptr);
    canvas.Pen().SetHandle(pen);
    canvas.MoveTo(INT_MIN, INT_MAX);
    canvas.LineTo(INT_MAX, INT_MIN);
    canvas.Pen().SetStyle(psSolid);
    DeleteObject(pen);
    EXPECT_EQ(test::InkGrid(bitmap, clWhite).find('.'), std::string::npos);

    test::FillWith(bitmap, clWhite);
    canvas.MoveTo(INT_MIN, -2);
    canvas.LineTo(INT_MAX, 3); // a one-pixel line across: walked only where it meets the raster
    EXPECT_NE(test::InkGrid(bitmap, clWhite).find('#'), std::string::npos);
}

} // namespace
} // namespace spinnaroo
