#pragma once
// The designer with settings given in advance instead of read from controls
// or arguments: the key colour included, so the frames are the same every time.
#include "designer/SpinnerDesigner.h"

namespace spinnaroo {

class TSettingsDesigner : public TSpinnerDesigner {
public:
    explicit TSettingsDesigner(const TOrvoGifSettings& Settings) : FSettings(Settings) {}

    // The settings the last build used, its key colour included.
    const TOrvoGifSettings& Settings() const { return gs; }
    // Paints the frame at Place of the cycle into `Raster`
    // (true colour, the settings' size) exactly as CreateGif paints it before
    // encoding: for formats that take the frames without a GIF.
    void PaintFrameOf(TBitmap& Raster, const TFramePlace& Place)
    {
        ReadSettings();
        PaintFrame(Raster, Place);
    }

protected:
    void ReadSettings() override { gs = FSettings; }

private:
    TOrvoGifSettings FSettings;
};

// The same given settings with a fresh key colour drawn at every build, as
// the window draws one each time it reads its controls.
class TFreshKeyDesigner : public TSettingsDesigner {
public:
    using TSettingsDesigner::TSettingsDesigner;

protected:
    void ReadSettings() override
    {
        TSettingsDesigner::ReadSettings();
        DrawKeyColour();
    }
};

// A key colour that follows from the other settings alone, never random: the
// same settings give the same key, which avoids the colours DrawKeyColour avoids.
TColor DerivedKeyColour(const TOrvoGifSettings& Settings);
// A key colour drawn at random, as the window draws one for every build.
TColor RandomKeyColour(const TOrvoGifSettings& Settings);

} // namespace spinnaroo
