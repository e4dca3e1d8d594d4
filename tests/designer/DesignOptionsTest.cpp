// The design options and the motions over every pattern: elements per frame,
// round caps, thickness kept inside the frame, --reverse as the mirror image,
// hard edges for exact frames, and cycles whose frames all differ.
#include "SpinnerSettings.h"
#include "coverage/Coverage.h"
#include "designer/ElementSizes.h"
#include "designer/Patterns.h"
#include "designer/SettingsDesigner.h"
#include "gif/GifImage.h"
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace spinnaroo {
namespace {

// Base settings for every test: the given pattern at the given size, 100 ms per frame and TranCol
// set to RGB(1, 2, 3); tests then adjust fields on the returned copy.
TOrvoGifSettings Design(int pattern, int size = 48)
{
    TOrvoGifSettings settings = test::SpinnerSettings(size, 30, pattern, true);
    settings.MSec = 100;
    settings.TranCol = RGB(1, 2, 3);
    return settings;
}

// Counts the shapes whose geometry holds the alternative at position index, so kBands, kDisks and
// kSegments must follow the order of TShapeGeometry's alternatives.
size_t Count(const TShapeList& shapes, size_t index)
{
    size_t count = 0;
    for (const TShape& shape : shapes)
        count += shape.Geometry.index() == index;
    return count;
}

constexpr size_t kBands = 0;
constexpr size_t kDisks = 1;
constexpr size_t kSegments = 2;

TEST(DesignOptionsTest, ElementCountsFollowTheCountTheHalfAndTheMotion)
{
    struct TCase {
        const char* Pattern;
        int Count;
        TCaps Caps;
        size_t Bands, Disks, Segments;
    };
    // Per-frame counts by kind: round caps add two disks per flat element, so spokes 10 give 10
    // bands and 20 disks; half patterns keep part, as 7 half spokes give 3 bands; rings keep 72 or
    // 36 segments whatever Count is, plus two disks with either cap kind.
    const TCase cases[] = {
        {"spokes", 7, ckFlat, 7, 0, 0},         {"spokes-half", 7, ckFlat, 3, 0, 0},
        {"spokes", 10, ckRound, 10, 20, 0},     {"dots", 36, ckFlat, 0, 36, 0},
        {"shrinking-half", 9, ckRound, 0, 4, 0}, {"arcs", 5, ckFlat, 0, 0, 5},
        {"arcs-half", 6, ckRound, 0, 6, 3},     {"ring", 7, ckFlat, 0, 2, 72},
        {"ring-half", 3, ckRound, 0, 2, 36},    {"ring-half", 5, ckRound, 0, 2, 36},
        {"bounce", 0, ckFlat, 0, 3, 0},         {"bars", 0, ckFlat, 5, 0, 0},
        {"bars", 0, ckRound, 5, 10, 0},         {"grow-arc", 0, ckFlat, 0, 0, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Pattern) + " count " + std::to_string(c.Count));
        TOrvoGifSettings settings = Design(FindPattern(c.Pattern)->Number);
        settings.Count = c.Count;
        settings.Caps = c.Caps;
        const std::vector<TShapeList> frames = RevolutionShapes(settings);
        // A positive Count sets the number of frames; at 0 it comes from settings.Frames, as for
        // bounce, bars and grow-arc.
        EXPECT_EQ(frames.size(), static_cast<size_t>(c.Count > 0 ? c.Count : settings.Frames));
        // Every frame, not only the first, must have the same make-up.
        for (const TShapeList& frame : frames) {
            EXPECT_EQ(Count(frame, kBands), c.Bands);
            EXPECT_EQ(Count(frame, kDisks), c.Disks);
            EXPECT_EQ(Count(frame, kSegments), c.Segments);
        }
    }
}

TEST(DesignOptionsTest, PulseIsOneDiskOrRingAndARoundArcTooShortForASegmentIsOneDisk)
{
    // Only the first and last pulse frames are checked for kind; every frame must hold exactly one
    // shape.
    const std::vector<TShapeList> pulse = RevolutionShapes(Design(FindPattern("pulse")->Number));
    EXPECT_EQ(Count(pulse.front(), kDisks), 1u) << "a small pulse is a disk";
    EXPECT_EQ(Count(pulse.back(), kSegments), 1u) << "a large one a ring";
    for (const TShapeList& frame : pulse)
        EXPECT_EQ(frame.size(), 1u);

    TOrvoGifSettings arc = Design(FindPattern("grow-arc")->Number);
    arc.Caps = ckRound;
    const std::vector<TShapeList> frames = RevolutionShapes(arc);
    EXPECT_EQ(Count(frames.front(), kSegments), 0u) << "20 degrees are all caps";
    EXPECT_EQ(Count(frames.front(), kDisks), 1u) << "both caps in one";
    // Frame 6 is long enough for a segment, so it shows one segment between two cap disks.
    EXPECT_EQ(Count(frames[6], kSegments), 1u);
    EXPECT_EQ(Count(frames[6], kDisks), 2u);
}

TEST(DesignOptionsTest, RoundCapsStayWithinTheFlatElementsLength)
{
    TOrvoGifSettings settings = Design(0, 64);
    settings.Count = 8;
    settings.Thickness = 2;
    // flat.back() is read as a band and round.back() as a disk, so std::get throws if the last
    // shape of either frame is another kind.
    const TShapeList flat = RevolutionShapes(settings)[0];
    settings.Caps = ckRound;
    const TShapeList round = RevolutionShapes(settings)[0];
    const TBand& leading = std::get<TBand>(flat.back().Geometry);
    // The leading spoke points up: its caps are disks of half its width at its shortened ends.
    const TDisk& top = std::get<TDisk>(round.back().Geometry);
    EXPECT_DOUBLE_EQ(top.Radius, leading.Width / 2);
    // The cap's top edge, Centre.Y - Radius, meets the flat band's end, so rounding does not
    // lengthen the spoke beyond its flat length.
    EXPECT_NEAR(top.Centre.Y - top.Radius, leading.To.Y, 1e-9);
    EXPECT_NEAR(top.Centre.X, leading.To.X, 1e-9);
}

void ExpectInside(TPointF point, double size)
{
    // Each coordinate must lie in [0, size], allowing 1e-9 for rounding.
    EXPECT_GE(point.X, -1e-9);
    EXPECT_GE(point.Y, -1e-9);
    EXPECT_LE(point.X, size + 1e-9);
    EXPECT_LE(point.Y, size + 1e-9);
}

// The corners of a band, the boxes of disks and of a segment's whole circle.
void ExpectInside(const TShapeGeometry& geometry, double size)
{
    if (const auto* band = std::get_if<TBand>(&geometry)) {
        // The half-width normal to the band: for From (0, 0), To (10, 0) and Width 2, nx = 0 and
        // ny = 1, giving corners (0, ±1) and (10, ±1).
        const double length = std::hypot(band->To.X - band->From.X, band->To.Y - band->From.Y);
        const double nx = -(band->To.Y - band->From.Y) / length * band->Width / 2;
        const double ny = (band->To.X - band->From.X) / length * band->Width / 2;
        for (const TPointF end : {band->From, band->To})
            for (const double side : {-1.0, 1.0})
                ExpectInside(TPointF{end.X + side * nx, end.Y + side * ny}, size);
        return;
    }
    // Disks and segments are both checked by the square around the full circle, with OuterRadius
    // for segments, so a segment passes only if its whole circle would fit, not just its arc.
    const auto [centre, radius] = std::holds_alternative<TDisk>(geometry)
                                      ? std::pair(std::get<TDisk>(geometry).Centre, std::get<TDisk>(geometry).Radius)
                                      : std::pair(std::get<TRingSegment>(geometry).Centre,
                                                  std::get<TRingSegment>(geometry).OuterRadius);
    ExpectInside(TPointF{centre.X - radius, centre.Y - radius}, size);
    ExpectInside(TPointF{centre.X + radius, centre.Y + radius}, size);
}

TEST(DesignOptionsTest, ThicknessIsClampedWhereElementsWouldLeaveTheFrameOrReachTheCentre)
{
    struct TCase {
        const char* Pattern;
        int Count;
        double Asked;
        double Drawn;
    };
    const TCase cases[] = {
        {"ring", 0, 4, 1.5},    {"arcs", 12, 1.5, 1.5},  {"grow-arc", 0, 2, 1.5}, {"dots", 0, 4, 2.4},
        {"dots", 3, 1, 0.6},    {"spokes", 0, 4, 3.2},   {"spokes", 0, 0.25, 0.25},
        {"bars", 0, 4, 1.9},    {"pulse", 0, 4, 4},      {"dots", 0, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Pattern) + " thickness " + std::to_string(c.Asked));
        // Size 40 for every case; the Drawn values belong to that size.
        TOrvoGifSettings settings = Design(FindPattern(c.Pattern)->Number, 40);
        settings.Count = c.Count;
        settings.Thickness = c.Asked;
        // Factor is the thickness actually drawn: ring asked for 4 is drawn at 1.5, while pulse
        // keeps 4 and spokes keep 0.25.
        const TDrawnThickness drawn = DrawnThickness(settings);
        EXPECT_NEAR(drawn.Factor, c.Drawn, 1e-9);
        // Clamped must hold exactly when Factor is below the request, and Reason must be non-empty
        // exactly then.
        EXPECT_EQ(drawn.Clamped, c.Drawn < c.Asked);
        EXPECT_EQ(drawn.Reason.empty(), !drawn.Clamped);
        // Whatever is drawn stays inside the frame.
        for (const TShapeList& frame : RevolutionShapes(settings))
            for (const TShape& shape : frame)
                ExpectInside(shape.Geometry, 40);
    }
}

// The shape mirrored about the vertical axis through x = cx.
TShapeGeometry Mirrored(const TShapeGeometry& geometry, double cx)
{
    // Reflects x about cx: with cx = 20, x = 25 maps to 15, y unchanged.
    const auto mirror = [cx](TPointF p) { return TPointF{2 * cx - p.X, p.Y}; };
    if (const auto* band = std::get_if<TBand>(&geometry))
        return TBand{mirror(band->From), mirror(band->To), band->Width};
    if (const auto* disk = std::get_if<TDisk>(&geometry))
        return TDisk{mirror(disk->Centre), disk->Radius};
    TRingSegment segment = std::get<TRingSegment>(geometry);
    segment.Centre = mirror(segment.Centre);
    // A sweep from S to S + W mirrors to the range from 180 - S - W to 180 - S with the same
    // sweep: S = 10, W = 30 becomes 140 to 170.
    segment.StartDeg = 180 - segment.StartDeg - segment.SweepDeg;
    return segment;
}

// Shapes equal up to rounding, angles modulo 360.
void ExpectSameShape(const TShapeGeometry& a, const TShapeGeometry& b)
{
    // ASSERT returns from this helper on a kind mismatch, before std::get on b could throw.
    ASSERT_EQ(a.index(), b.index());
    const auto near = [](TPointF p, TPointF q) {
        EXPECT_NEAR(p.X, q.X, 1e-9);
        EXPECT_NEAR(p.Y, q.Y, 1e-9);
    };
    // Only positions and segment start angles are compared; widths, radii and sweeps are not.
    if (const auto* band = std::get_if<TBand>(&a)) {
        near(band->From, std::get<TBand>(b).From);
        near(band->To, std::get<TBand>(b).To);
    } else if (const auto* disk = std::get_if<TDisk>(&a)) {
        near(disk->Centre, std::get<TDisk>(b).Centre);
    } else {
        const double turn = std::get<TRingSegment>(a).StartDeg - std::get<TRingSegment>(b).StartDeg;
        // std::remainder brings the difference into [-180, 180], so start angles of 370 and 10
        // count as the same.
        EXPECT_NEAR(std::remainder(turn, 360), 0, 1e-9);
    }
}

TEST(DesignOptionsTest, ReverseMirrorsEveryFrameAboutTheVerticalAxis)
{
    // Every pattern, with Count 0 and 7; at size 41 the axis x = 20 is used for mirroring.
    for (const TPatternKind& pattern : PatternKinds())
        for (const int count : {0, 7}) {
            SCOPED_TRACE(std::string(pattern.Name) + " count " + std::to_string(count));
            TOrvoGifSettings forward = Design(pattern.Number, 41);
            forward.Count = count;
            TOrvoGifSettings reverse = forward;
            reverse.Reverse = true;
            const std::vector<TShapeList> there = RevolutionShapes(forward);
            const std::vector<TShapeList> back = RevolutionShapes(reverse);
            ASSERT_EQ(there.size(), back.size());
            for (size_t k = 0; k < there.size(); ++k) {
                ASSERT_EQ(there[k].size(), back[k].size());
                for (size_t i = 0; i < there[k].size(); ++i) {
                    ExpectSameShape(back[k][i].Geometry, Mirrored(there[k][i].Geometry, 20));
                    // Shapes are compared index by index, so the reversed design must keep the
                    // same drawing order and colours.
                    EXPECT_EQ(back[k][i].Colour, there[k][i].Colour);
                }
            }
        }
}

// Builds the whole animation through TSettingsDesigner::CreateGif with false, handing the caller
// ownership of the image.
std::unique_ptr<TGIFImage> Build(const TOrvoGifSettings& settings)
{
    TSettingsDesigner designer(settings);
    return designer.CreateGif(false);
}

TEST(DesignOptionsTest, ReversedExactFramesAreTheForwardOnesMirroredOnEvenSizes)
{
    // On an even size the axis x = cx is the frame's middle, and pixel x
    // mirrors to Size - 1 - x; only pixels covered exactly half may differ.
    for (const TPatternKind& pattern : PatternKinds()) {
        SCOPED_TRACE(pattern.Name);
        TOrvoGifSettings forward = Design(pattern.Number, 48);
        forward.Reverse = false;
        forward.Thickness = 1.25;
        TOrvoGifSettings reverse = forward;
        reverse.Reverse = true;
        const auto there = Build(forward);
        const auto back = Build(reverse);
        ASSERT_EQ(there->Count(), back->Count());
        for (int k = 0; k < there->Count(); ++k) {
            TBitmap& a = there->Frames(k)->Bitmap();
            TBitmap& b = back->Frames(k)->Bitmap();
            int differing = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    differing += a.Pixel(x, y) != b.Pixel(47 - x, y);
            EXPECT_LE(differing, 48) << "frame " << k; // at most 2% of the pixels
        }
    }
}

TEST(DesignOptionsTest, HardEdgesGivePixelsCoveredAtLeastHalfToTheElement)
{
    // Bounce at size 32 without Tran; frame 0 of the built GIF is compared with the coverage of
    // the first frame's shapes.
    TOrvoGifSettings settings = Design(FindPattern("bounce")->Number, 32);
    settings.Tran = false;
    const auto image = Build(settings);
    const TCoverageRaster coverage = RasteriseShapes(RevolutionShapes(settings)[0], 32, 32);
    TBitmap& frame = image->Frames(0)->Bitmap();
    // An area of exactly 0.5 goes to Fore; anything below it goes to Back.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(frame.Pixel(x, y), coverage.Pixel(x, y).Area >= 0.5f ? settings.Fore : settings.Back)
                << x << "," << y;
}

TEST(DesignOptionsTest, NoFrameOfACycleEqualsTheOneBeforeIt)
{
    for (const TPatternKind& pattern : PatternKinds())
        for (const int size : {16, 33})
            for (const bool smooth : {false, true}) {
                SCOPED_TRACE(std::string(pattern.Name) + " size " + std::to_string(size) + (smooth ? " smooth" : ""));
                TOrvoGifSettings settings = Design(pattern.Number, size);
                settings.Smooth = smooth;
                // Count is 9 for rotating patterns and 0 otherwise, with round caps, over sizes 16
                // and 33, smooth or not.
                settings.Count = pattern.Rotates ? 9 : 0;
                settings.Caps = ckRound;
                const auto image = Build(settings);
                for (int k = 0; k < image->Count(); ++k) {
                    TBitmap& frame = image->Frames(k)->Bitmap();
                    // The frame before frame 0 is the last one, so the wrap from the end back to
                    // the start must change too: with 9 frames, k = 0 compares with (0 + 9 - 1) %
                    // 9 = 8.
                    TBitmap& before = image->Frames((k + image->Count() - 1) % image->Count())->Bitmap();
                    bool differs = false;
                    // The loops stop at the first differing pixel.
                    for (int y = 0; y < size && !differs; ++y)
                        for (int x = 0; x < size && !differs; ++x)
                            differs = frame.Pixel(x, y) != before.Pixel(x, y);
                    EXPECT_TRUE(differs) << "frame " << k;
                }
            }
}

TEST(DesignOptionsTest, FadeRampsTowardItsOwnColourAndPulseFadesFrameByFrame)
{
    TOrvoGifSettings settings = Design(FindPattern("dots")->Number);
    settings.Fade = clBlue;
    // With Fade set, the first dot of frame 0 is in Fade and the last in Fore.
    const TShapeList dots = RevolutionShapes(settings)[0];
    EXPECT_EQ(dots.front().Colour, clBlue);
    EXPECT_EQ(dots.back().Colour, settings.Fore);

    TOrvoGifSettings pulse = Design(FindPattern("pulse")->Number);
    const std::vector<TShapeList> frames = RevolutionShapes(pulse);
    EXPECT_EQ(frames.front().front().Colour, pulse.Fore);
    EXPECT_DOUBLE_EQ(frames.front().front().Weight, 1);
    // Pulse weights must fall strictly from frame to frame, starting at 1 in Fore and still above
    // 0 in the last frame.
    for (size_t k = 1; k < frames.size(); ++k)
        EXPECT_LT(frames[k].front().Weight, frames[k - 1].front().Weight);
    EXPECT_GT(frames.back().front().Weight, 0);
}

} // namespace
} // namespace spinnaroo
