#pragma once
// The settings the frame tests start from: a red spinner on green.
#include "designer/Settings.h"

namespace spinnaroo::test {

inline TOrvoGifSettings SpinnerSettings(int size, int deg, int pattern, bool tran)
{
    TOrvoGifSettings settings;
    settings.Size = size;
    settings.Deg = deg;
    settings.Pattern = pattern;
    settings.Fore = RGB(200, 10, 40);
    settings.Back = RGB(20, 220, 60);
    settings.Tran = tran;
    return settings;
}

} // namespace spinnaroo::test
