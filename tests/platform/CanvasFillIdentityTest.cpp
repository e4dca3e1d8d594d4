// Ellipses and pies against a per-pixel reference of their inside tests, on
// thousands of random boxes and rays: the scan conversion must paint exactly
// the pixels whose centres lie inside, whatever shortcuts it takes.
#include "platform/Bitmap.h"
#include "platform/CanvasSpans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace spinnaroo {
namespace {

__extension__ typedef __int128 TWide;
__extension__ typedef unsigned __int128 TUWide;

constexpr TColor kBackground = clWhite;
constexpr TColor kInk = clBlack;

// Twice a pixel centre's offset from the box centre, on one axis.
int64_t DoubledOffset(int64_t pixel, int64_t lo, int64_t hi) { return 2 * pixel + 1 - (lo + hi); }

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

// (u/w)^2 + (v/h)^2 <= 1 for doubled offsets (u, v) and box size w x h,
// multiplied out as u^2 h^2 <= w^2 (h^2 - v^2) so that it stays within 128 bits.
bool InsideEllipse(int64_t w, int64_t h, int64_t u, int64_t v)
{
    if (w <= 0 || h <= 0 || Abs(u) > w || Abs(v) > h)
        return false;
    const TUWide uu = static_cast<TUWide>(Abs(u)) * static_cast<TUWide>(Abs(u));
    const TUWide vv = static_cast<TUWide>(Abs(v)) * static_cast<TUWide>(Abs(v));
    const TUWide ww = static_cast<TUWide>(w) * static_cast<TUWide>(w);
    const TUWide hh = static_cast<TUWide>(h) * static_cast<TUWide>(h);
    return uu * hh <= ww * (hh - vv);
}

// A direction in doubled offsets, with the y axis pointing up as in a maths textbook.
struct TDirection {
    TWide X;
    TWide Y;
};

TWide Cross(TDirection a, TDirection b) { return a.X * b.Y - a.Y * b.X; }
TWide Dot(TDirection a, TDirection b) { return a.X * b.X + a.Y * b.Y; }

// Where `d` lies turning counter-clockwise from `from`: 0 on it, 1 within the
// first half turn, 2 opposite it, 3 within the second half turn.
int HalfTurn(TDirection from, TDirection d)
{
    const TWide cross = Cross(from, d);
    if (cross > 0)
        return 1;
    if (cross < 0)
        return 3;
    return Dot(from, d) > 0 ? 0 : 2;
}

// Whether `p` lies on the counter-clockwise turn from `start` to `end`, both
// rays included; equal rays make the whole turn.
bool InsideSector(TDirection start, TDirection end, TDirection p)
{
    if (p.X == 0 && p.Y == 0)
        return true;
    const int endAt = HalfTurn(start, end);
    const int pAt = HalfTurn(start, p);
    if (endAt == 0)
        return true;
    if (pAt != endAt)
        return pAt < endAt;
    return pAt == 2 || Cross(p, end) >= 0;
}

struct TShape {
    int32_t X1, Y1, X2, Y2;
    bool IsPie;
    TPoint Start, End;
    int64_t Thickness;
};

std::string Describe(const TShape& s)
{
    std::string text = (s.IsPie ? "pie " : "ellipse ") + std::to_string(s.X1) + "," + std::to_string(s.Y1) + " " +
                       std::to_string(s.X2) + "," + std::to_string(s.Y2);
    if (s.IsPie)
        text += " from " + std::to_string(s.Start.X) + "," + std::to_string(s.Start.Y) + " to " +
                std::to_string(s.End.X) + "," + std::to_string(s.End.Y);
    return text + " thickness " + std::to_string(s.Thickness);
}

// The reference: pixel centres inside the ellipse (less the inner one of a
// band) and, for a pie, inside its sector.
bool ReferenceCovers(const TShape& s, int64_t x, int64_t y)
{
    const TBox box = NormalizedBox(s.X1, s.Y1, s.X2, s.Y2);
    const int64_t w = box.Right - box.Left;
    const int64_t h = box.Bottom - box.Top;
    const int64_t u = DoubledOffset(x, box.Left, box.Right);
    const int64_t v = DoubledOffset(y, box.Top, box.Bottom);
    if (!InsideEllipse(w, h, u, v))
        return false;
    if (s.Thickness > 0 && InsideEllipse(w - 2 * s.Thickness, h - 2 * s.Thickness, u, v))
        return false;
    if (!s.IsPie)
        return true;
    const auto direction = [&](TPoint at) {
        TDirection d{DoubledOffset(at.X, box.Left, box.Right) - 1, -(DoubledOffset(at.Y, box.Top, box.Bottom) - 1)};
        if (d.X == 0 && d.Y == 0)
            d.X = 1; // a ray through the centre itself points right
        return d;
    };
    return InsideSector(direction(s.Start), direction(s.End), {u, -v});
}

// Paints `s` on a cleared raster and returns the first pixel that differs
// from the reference, or an empty text.
std::string FirstDifference(TBitmap& bitmap, const TShape& s)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width(), kBackground);
    TSpanWriter out(bitmap, kInk);
    const TBox box = NormalizedBox(s.X1, s.Y1, s.X2, s.Y2);
    if (s.IsPie)
        FillPie(out, box, s.Start, s.End, s.Thickness);
    else
        FillEllipse(out, box, s.Thickness);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const uint32_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            if ((row[x] == kInk) != ReferenceCovers(s, x, y))
                return Describe(s) + ": pixel " + std::to_string(x) + "," + std::to_string(y) +
                       (row[x] == kInk ? " painted" : " left out");
    }
    return {};
}

// Coordinates of one scale: around a small raster, painter-sized, far off it,
// or anywhere in 32 bits.
class TShapeSource {
public:
    explicit TShapeSource(uint64_t seed) : FRandom(seed) {}

    int32_t Coordinate(int scale)
    {
        switch (scale) {
        case 0: return Between(-12, 52);
        case 1: return Between(-600, 1100);
        case 2: return Between(-40000000, 40000000);
        case 3: return static_cast<int32_t>(static_cast<uint32_t>(FRandom()));
        default: return Pick({INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX});
        }
    }

    // A ray point: anywhere, on the box centre, a corner, or on an axis through the centre.
    TPoint RayPoint(const TShape& s)
    {
        const int64_t cx = (int64_t{s.X1} + s.X2) / 2;
        const int64_t cy = (int64_t{s.Y1} + s.Y2) / 2;
        switch (Between(0, 5)) {
        case 0: return {static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
        case 1: return {s.X1, s.Y2};
        case 2: return {static_cast<int32_t>(cx), Coordinate(Between(0, 4))};
        case 3: return {Coordinate(Between(0, 4)), static_cast<int32_t>(cy)};
        default: {
            const int scale = Between(0, 4);
            return {Coordinate(scale), Coordinate(scale)};
        }
        }
    }

    // Mostly all four corners of one scale; sometimes each its own, so that the
    // edge of a huge box runs across the raster.
    TShape Next(bool pie, int scale)
    {
        const bool mixed = Between(0, 2) == 0;
        const auto corner = [&] { return Coordinate(mixed ? Between(0, 4) : scale); };
        TShape s{corner(), corner(), corner(), corner(), pie, {}, {}, 0};
        if (Between(0, 9) == 0)
            s.X2 = Near(s.X1); // degenerate and one-pixel-wide boxes
        if (Between(0, 9) == 0)
            s.Y2 = Near(s.Y1);
        if (pie) {
            s.Start = RayPoint(s);
            s.End = Between(0, 9) == 0 ? s.Start : RayPoint(s);
        }
        switch (Between(0, 5)) {
        case 0: s.Thickness = Between(1, 4); break;
        case 1: s.Thickness = Between(1, 40); break;
        case 2: s.Thickness = Between(0, 1) ? UINT32_MAX : int64_t{1} << Between(0, 31); break;
        default: break;
        }
        return s;
    }

    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

private:
    // The same coordinate or one or two beyond it, within 32 bits.
    int32_t Near(int32_t at) { return static_cast<int32_t>(std::min<int64_t>(int64_t{at} + Between(0, 2), INT32_MAX)); }
    int32_t Pick(std::initializer_list<int32_t> values) { return values.begin()[Between(0, int(values.size()) - 1)]; }

    std::mt19937_64 FRandom;
};

TEST(CanvasFillIdentityTest, RandomEllipsesAndPiesPaintExactlyTheReferencePixels)
{
    TBitmap bitmap(40, 32);
    TShapeSource source(20240611);
    for (int i = 0; i < 20000; ++i) {
        const TShape s = source.Next(i % 3 != 0, i % 5);
        const std::string difference = FirstDifference(bitmap, s);
        ASSERT_EQ(difference, "") << "case " << i;
    }
}

TEST(CanvasFillIdentityTest, PainterSizedShapesPaintExactlyTheReferencePixels)
{
    // The ring's wedges, caps and centre disk at 512 x 512, then random shapes of that size.
    TBitmap bitmap(512, 512);
    std::vector<TShape> shapes;
    shapes.push_back({256 - 128, 256 - 128, 256 + 128, 256 + 128, false, {}, {}, 0});
    shapes.push_back({256 - 51, 256 + 128, 256 + 51, 256 + 230, false, {}, {}, 0});
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const auto ray = [](double deg) {
            const double radians = deg * 3.14159265358979323846 / 180;
            return TPoint{256 + static_cast<int32_t>(std::cos(radians) * 256),
                          256 + static_cast<int32_t>(std::sin(radians) * 256)};
        };
        shapes.push_back({256 - 230, 256 - 230, 256 + 230, 256 + 230, true, ray(degrees + 5), ray(degrees), 0});
    }
    TShapeSource source(512);
    for (int i = 0; i < 60; ++i)
        shapes.push_back(source.Next(i % 4 != 0, 1));
    for (const TShape& s : shapes)
        ASSERT_EQ(FirstDifference(bitmap, s), "");
}

TEST(CanvasFillIdentityTest, CanvasShapesMatchTheReferenceWithFillAndOutline)
{
    // Through the canvas: the brush fills the shape, a pen of width t draws the band.
    TBitmap bitmap(24, 20);
    TShapeSource source(7);
    for (int i = 0; i < 1500; ++i) {
        TShape s = source.Next(false, i % 5);
        s.Thickness = source.Between(1, 6);
        for (int y = 0; y < bitmap.Height(); ++y)
            std::fill(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width(), kBackground);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(kInk);
        canvas.Pen().SetStyle(psSolid);
        canvas.Pen().SetColor(clRed);
        canvas.Pen().SetWidth(static_cast<int>(s.Thickness));
        canvas.Ellipse(s.X1, s.Y1, s.X2, s.Y2);
        TShape filled = s;
        filled.Thickness = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor expected = ReferenceCovers(s, x, y)        ? clRed
                                        : ReferenceCovers(filled, x, y) ? kInk
                                                                        : kBackground;
                ASSERT_EQ(bitmap.Pixel(x, y), expected) << Describe(s) << ": pixel " << x << "," << y;
            }
    }
}

} // namespace
} // namespace spinnaroo
