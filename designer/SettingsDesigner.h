#pragma once
// The designer with settings given in advance instead of read from controls
// or arguments: the key colour included, so the frames are the same every time.
#include "designer/SpinnerDesigner.h"

namespace spinnaroo {

class TSettingsDesigner : public TSpinnerDesigner {
public:
    explicit TSettingsDesigner(const TOrvoGifSettings& Settings) : FSettings(Settings) {}

protected:
    void ReadSettings() override { gs = FSettings; }

private:
    TOrvoGifSettings FSettings;
};

} // namespace spinnaroo
