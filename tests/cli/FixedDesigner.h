#pragma once
// The designer as the window uses it, with settings fixed in advance instead
// of read from controls: the reference that make must match.
#include "designer/SettingsDesigner.h"

namespace spinnaroo::test {

using TFixedDesigner = TSettingsDesigner;

} // namespace spinnaroo::test
