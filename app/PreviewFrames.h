#pragma once
// The frames of the real-size preview: the animation the create command
// would save for the same settings, built and composed as a player shows it.
// Safe to build off the interface thread.
#include "designer/Settings.h"

#include <QImage>
#include <QString>

#include <vector>

namespace spinnaroo {

struct TPreviewFrames {
    TOrvoGifSettings Settings;
    std::vector<QImage> Frames;  // composed, ARGB, alpha 0 where the page shows
    std::vector<int> Intervals;  // milliseconds each frame stays
    QString Error;               // why there are no frames
};

TPreviewFrames BuildPreviewFrames(const TOrvoGifSettings& settings);

} // namespace spinnaroo
