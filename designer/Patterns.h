#pragma once
// The patterns a spinner can have, in one table: what the window lists, the
// command line and URLs take by number or name, and the frame builder, the
// smooth frames and every writer draw. A rotation's exact painter and its
// shape builder draw the same elements; the first gives the seed's pixels,
// the second the continuous shapes everything else is made from. Motions that
// are not rotations have shapes only.
#include "designer/FrameShapes.h"
#include "designer/SpinnerDesigner.h"

#include <span>
#include <string>
#include <string_view>

namespace spinnaroo {

// One of the five painters of TSpinnerDesigner.
using TPatternPainter = void (TSpinnerDesigner::*)(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg,
                                                    int ElementCount);
// Appends the continuous shapes of one frame, trailing element first.
using TShapeBuilder = void (*)(TShapeList& Shapes, const TOrvoGifSettings& Settings, const TFramePlace& Place);

struct TThicknessLimit {
    double Factor;      // the largest thickness that keeps the elements in bounds
    const char* Reason; // what a thicker element would do
};

struct TPatternKind {
    int Number;              // the pattern number of the settings
    const char* Name;        // as the command line and URLs take it: "dots-half"
    bool Half;               // draws the elements of half the circle
    bool Rotates;            // one step a frame, the elements on the circle; else a motion of Frames frames
    TPatternPainter Painter; // the seed's painter, or nullptr
    TShapeBuilder Shapes;
    TThicknessLimit (*MaxThickness)(const TOrvoGifSettings& Settings);
};

// Every pattern, in the order of its number (0, 1, ...).
std::span<const TPatternKind> PatternKinds();
// The pattern of a number. Numbers without an entry draw the ring, halved when
// the number is odd and positive.
const TPatternKind& PatternOf(int Number);
// The pattern whose painter draws a number: its own, or for a number without a
// painter the ring, halved when the number is odd and positive.
const TPatternKind& PaintedPattern(int Number);
// The pattern of a name in any letter case; nothing for other names.
const TPatternKind* FindPattern(std::string_view Name);

// Elements per frame of a rotation: one every Deg degrees on the circle, half
// of them on a half pattern.
int ElementsPerFrame(const TPatternKind& Pattern, int Deg);

} // namespace spinnaroo
