#include "formats/SpinnerFrames.h"

#include "formats/SettingsDesigner.h"
#include "gif/GifImage.h"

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

TSpinnerFrames::TSpinnerFrames(const TOrvoGifSettings& Settings) : FSettings(Settings)
{
    TSettingsDesigner designer(Opaque() ? FSettings : WeightPainting(FSettings));
    FPainted = designer.CreateGif(false);
}

TSpinnerFrames::~TSpinnerFrames() = default;

int TSpinnerFrames::Count() const
{
    return FPainted->Count();
}

TRgbaImage TSpinnerFrames::Frame(int Index) const
{
    TBitmap& painted = FPainted->Frames(Index)->Bitmap();
    TRgbaImage frame(painted.Width(), painted.Height());
    const TColor fore = GetNearestColor(ColorToRGB(FSettings.Fore));
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const TColor colour = painted.Pixel(x, y);
            uint8_t* pixel = frame.Pixel(x, y);
            if (Opaque()) {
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
