#pragma once
// The designer as the window uses it, with settings fixed in advance instead
// of read from controls: the reference that make must match.
#include "designer/SpinnerDesigner.h"

namespace spinnaroo::test {

class TFixedDesigner : public TSpinnerDesigner {
public:
    explicit TFixedDesigner(const TOrvoGifSettings& settings) : FSettings(settings) {}

protected:
    void ReadSettings() override { gs = FSettings; }

private:
    TOrvoGifSettings FSettings;
};

} // namespace spinnaroo::test
