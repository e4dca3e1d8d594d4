/*
 * Composes each frame and maps its pixels to indices into one colour list shared by all frames, in
 * first-seen order. Pixels with zero alpha become SeeThrough.
 */
#include "gif/ComposedFrames.h"

#include "gif/FrameComposer.h"

#include <unordered_map>

namespace spinnaroo {

bool ComposeAllFrames(TGIFImage& image, TComposedFrames& result)
{
    TFrameComposer composer(image);
    result.Width = composer.Width();
    result.Height = composer.Height();
    result.Colors.clear();
    result.Frames.clear();
    std::unordered_map<uint32_t, uint16_t> indexOf;
    for (int k = 0; k < image.Count(); ++k) {
        composer.ComposeFrame(k);
        const std::vector<uint32_t>& pixels = composer.Pixels();
        std::vector<uint16_t>& frame = result.Frames.emplace_back(pixels.size());
        // Runs of one colour are the rule: look up only where the colour changes.
        uint32_t last = 0;
        uint16_t lastIndex = TComposedFrames::SeeThrough;
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t argb = pixels[i];
            if (argb != last) {
                last = argb;
                // Zero alpha is see-through whatever the colour bits hold, so such pixels never
                // take a colour slot.
                if ((argb >> 24) == 0) {
                    lastIndex = TComposedFrames::SeeThrough;
                } else {
                    auto [found, added] =
                        indexOf.try_emplace(argb, static_cast<uint16_t>(result.Colors.size()));
                    if (added) {
                        // With 65535 colours listed, a new one would need index 65535, which is
                        // SeeThrough, so composing gives up.
                        if (result.Colors.size() == TComposedFrames::MaxColors)
                            return false;
                        result.Colors.push_back(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
                    }
                    lastIndex = found->second;
                }
            }
            frame[i] = lastIndex;
        }
    }
    return true;
}

} // namespace spinnaroo
