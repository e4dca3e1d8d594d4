#include "formats/SpinnerFrames.h"

#include "coverage/Coverage.h"
#include "designer/FrameShapes.h"
#include "designer/SettingsDesigner.h"
#include "platform/Bitmap.h"

#include <cmath>

namespace spinnaroo {

namespace {

// Painted fading from black to pure red on a pure green key, an element's red
// channel is 255 × its ramp weight, rounded down; no element is green.
constexpr TColor WeightFore = clRed;
constexpr TColor WeightBack = clBlack;
constexpr TColor WeightKey = clLime;

TOrvoGifSettings WeightPainting(TOrvoGifSettings settings)
{
    settings.Fore = WeightFore;
    settings.Back = WeightBack;
    settings.Tran = true;
    settings.TranCol = WeightKey;
    return settings;
}

} // namespace

TSpinnerFrames::TSpinnerFrames(const TOrvoGifSettings& Settings)
    : FSettings(Settings), FPainting(OwnColours() ? Settings : WeightPainting(Settings)),
      FPlaces(FrameSchedule(Settings))
{
    if (!Opaque() && OwnColours())
        FPainting.TranCol = DerivedKeyColour(FPainting);
}

TRgbaImage TSpinnerFrames::Frame(int Index) const
{
    return FSettings.Smooth ? SmoothFrame(Index) : ExactFrame(Index);
}

// The coverage of the frame's shapes: Fore at each shape's weight as opacity, or
// the blend over Back.
TRgbaImage TSpinnerFrames::SmoothFrame(int Index) const
{
    const TCoverageRaster coverage =
        RasteriseShapes(FrameShapes(FSettings, FPlaces.at(static_cast<size_t>(Index))), FSettings.Size, FSettings.Size);
    TRgbaImage frame(FSettings.Size, FSettings.Size);
    if (!Opaque() && OwnColours()) {
        frame.Pixels = ShapeColourRgba(coverage, amStraight);
        return frame;
    }
    if (!Opaque()) {
        frame.Pixels = WeightedRgba(coverage, GetNearestColor(ColorToRGB(FSettings.Fore)), amStraight);
        return frame;
    }
    const TColor back = GetNearestColor(ColorToRGB(FSettings.Back));
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const TRgbF colour = BlendOver(coverage.Pixel(x, y), back);
            uint8_t* pixel = frame.Pixel(x, y);
            pixel[0] = static_cast<uint8_t>(std::lround(colour.Red));
            pixel[1] = static_cast<uint8_t>(std::lround(colour.Green));
            pixel[2] = static_cast<uint8_t>(std::lround(colour.Blue));
            pixel[3] = 255;
        }
    return frame;
}

TRgbaImage TSpinnerFrames::ExactFrame(int Index) const
{
    // Whole frames as painted: the optimised layout is the GIF file's own business.
    TSettingsDesigner designer(FPainting);
    TBitmap painted(FSettings.Size, FSettings.Size);
    designer.PaintFrameOf(painted, FPlaces.at(static_cast<size_t>(Index)));
    TRgbaImage frame(painted.Width(), painted.Height());
    const TColor fore = GetNearestColor(ColorToRGB(FSettings.Fore));
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const TColor colour = painted.Pixel(x, y);
            uint8_t* pixel = frame.Pixel(x, y);
            if (OwnColours()) {
                if (!Opaque() && colour == FPainting.TranCol)
                    continue; // fully transparent
                pixel[0] = GetRValue(colour);
                pixel[1] = GetGValue(colour);
                pixel[2] = GetBValue(colour);
                pixel[3] = 255;
            } else if (colour != WeightKey && GetRValue(colour) > 0) { // else fully transparent
                pixel[0] = GetRValue(fore);
                pixel[1] = GetGValue(fore);
                pixel[2] = GetBValue(fore);
                pixel[3] = GetRValue(colour);
            }
        }
    return frame;
}

} // namespace spinnaroo
