#pragma once
// A shape prepared for the rasteriser: its vertical extent and where a
// horizontal line crosses it.
#include "coverage/Shapes.h"

namespace spinnaroo::coverage {

struct TSpan {
    double Left = 0;
    double Right = 0;
};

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
// centre. The last two circles are remembered: the segments of a ring share
// their inner and outer circle, so most lines need two roots, not two per shape.
class TChords {
public:
    double Half(double dy, double radius);

private:
    struct TEntry {
        double Dy = 0;
        double Radius = -1;
        double Half = 0;
    };
    TEntry FEntries[2];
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
