#pragma once
// A shape prepared for the rasteriser: its vertical extent and where a
// horizontal line crosses it.
#include "coverage/Shapes.h"

#include <cmath>

namespace spinnaroo::coverage {

// Left uninitialised by default: span sets are made for every line a shape
// is sampled on, and only their first Count spans are ever read.
struct TSpan {
    double Left;
    double Right;
};

// `degrees` turned into [0, 360), as fmod(fmod(degrees, 360) + 360, 360)
// gives it to the last bit, without its library calls for the usual angles
// (fmod is exact: below a turn it returns its argument, below two it subtracts one turn).
inline double WithinOneTurn(double degrees)
{
    const double once = std::abs(degrees) < 360 ? degrees : std::fmod(degrees, 360.0);
    const double turned = once + 360.0;
    return turned < 360 ? turned : turned < 720 ? turned - 360 : std::fmod(turned, 360.0);
}

// Disjoint spans, left to right.
struct TSpanSet {
    static constexpr int Capacity = 4;
    TSpan Spans[Capacity];
    int Count = 0;
    void Add(double left, double right)
    {
        if (left < right && Count < Capacity)
            Spans[Count++] = {left, right};
    }
};

// Half the chord a horizontal line cuts from a circle, dy away from its
// centre. The last four circles are remembered: the segments of a ring share
// their inner and outer circle, and the disks that cap it one more, so most
// lines need a root per circle, not two per shape.
class TChords {
public:
    double Half(double dy, double radius);

private:
    struct TEntry {
        double Dy = 0;
        double Radius = -1;
        double Half = 0;
    };
    static constexpr int kEntries = 4;
    TEntry FEntries[kEntries];
    int FNext = 0;
};

class TScanShape {
public:
    explicit TScanShape(const TShape& shape);

    // False for a shape of no area (zero radius or width, empty sweep, not finite).
    bool HasArea() const { return FKind != kEmpty; }
    double Top() const { return FTop; }
    double Bottom() const { return FBottom; }
    double Left() const { return FLeft; }
    double Right() const { return FRight; }
    // Where the line at height y lies inside the shape.
    void Crossing(double y, TSpanSet& spans, TChords& chords) const;

private:
    enum TKind { kEmpty, kBand, kDisk, kRing };

    void PrepareBand(const TBand& band);
    void PrepareDisk(const TDisk& disk);
    void PrepareRing(const TRingSegment& ring);
    void BandCrossing(double y, TSpanSet& spans) const;
    void RingCrossing(double y, TSpanSet& spans, TChords& chords) const;

    TKind FKind = kEmpty;
    double FTop = 0;
    double FBottom = 0;
    double FLeft = 0;
    double FRight = 0;
    TPointF FOrigin;       // band: From; disk and ring: the centre
    TPointF FAlong;        // band: unit vector From -> To; ring: direction of the start ray
    TPointF FAcross;       // band: unit normal; ring: direction of the end ray
    double FLength = 0;    // band: length; disk and ring: outer radius
    double FHalfWidth = 0; // band: half the width; ring: inner radius
    double FSweep = 0;     // ring: sweep in degrees
    double FStartSlopeInverse = 0; // ring: dx / dy along the start and end rays
    double FEndSlopeInverse = 0;
};

} // namespace spinnaroo::coverage
