#pragma once
// The spinner settings: everything one build of the animation needs.
#include "platform/Types.h"

#include <array>
#include <cstdint>

namespace spinnaroo {

// The ends of spokes, arcs and bars.
enum TCaps : uint8_t { ckFlat, ckRound };

struct TOrvoGifSettings {
    int32_t Size = 0;    // width and height of every frame, in pixels
    int32_t MSec = 0;    // time each frame is shown, in milliseconds
    int32_t Deg = 0;     // rotation step between frames and spacing of the elements, in degrees
    int32_t Pattern = 0; // a number of the pattern table (designer/Patterns.h)
    TColor Fore = 0;     // colour of the leading element
    bool Tran = false;   // the frame background is transparent
    TColor Back = 0;     // background of opaque frames; the trailing elements fade toward it
    TColor TranCol = 0;  // transparent key colour, differs from every colour the frames draw
    bool Smooth = false; // anti-aliased frames: edges blended by the area each shape covers
    bool Optimize = false; // saved in the smallest layout that shows the same frames
    // The design options; at these values the painters draw the frames.
    int32_t Count = 0;     // element places on the full circle, a step of 360 / Count; 0: 360 div Deg
    double Thickness = 1;  // spoke width, dot radius, band width, as a factor of the painters'
    TCaps Caps = ckFlat;   // the ends of spokes, arcs and bars
    bool Reverse = false;  // turns anticlockwise: every frame mirrored about the vertical axis
    TColor Fade = clNone;  // the colour the trailing elements fade toward; clNone: Back
    int32_t Frames = 12;   // frames of one cycle of a motion that is not a rotation
};

// What the window's controls show at start and what the command line takes
// for options it is not given: 32 pixels, 75 ms, 30 degrees, spokes, black on
// transparent with white as the background colour, exact (not smoothed)
// edges. TranCol is drawn per build.
inline constexpr TOrvoGifSettings DefaultSettings{
    .Size = 32,
    .MSec = 75,
    .Deg = 30,
    .Pattern = 0,
    .Fore = clBlack,
    .Tran = true,
    .Back = clWhite,
    .Smooth = false,
};

// The rotation steps the window and the command line offer, in degrees.
inline constexpr std::array<int, 3> RotationSteps{30, 45, 60};

// The ranges of the design options.
inline constexpr int MinElementCount = 3;
inline constexpr int MaxElementCount = 36;
inline constexpr double MinThickness = 0.25;
inline constexpr double MaxThickness = 4;
inline constexpr int MinMotionFrames = 4;
inline constexpr int MaxMotionFrames = 60;

// The frame sizes the command line and URLs take, in pixels.
inline constexpr int MinSpinnerSize = 8;
inline constexpr int MaxSpinnerSize = 4096;
// The frame times they take, in milliseconds. Shorter delays are written as
// one hundredth of a second, which browsers play at 100 ms; the delay is
// stored in 16 bits.
inline constexpr int MinSpinnerMSec = 20;
inline constexpr int MaxSpinnerMSec = 65535;

} // namespace spinnaroo
