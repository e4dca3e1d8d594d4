/*
 * Builds the preview frames in one call. It designs the GIF from the settings with optimisation
 * turned off, then composes each frame through TFrameComposer and copies it into a QImage, keeping
 * the frame's delay alongside. A std::exception becomes a result with no frames and its message in
 * Error, so the GUI-thread caller needs no exception handling.
 */
#include "app/PreviewFrames.h"

#include "designer/SettingsDesigner.h"
#include "gif/FrameComposer.h"
#include "gif/GifImage.h"

#include <exception>
#include <new>

namespace spinnaroo {

TPreviewFrames BuildPreviewFrames(const TOrvoGifSettings& settings)
{
    TPreviewFrames result;
    result.Settings = settings;
    try {
        // The optimised layout shows the same frames: building it would only cost time.
        TOrvoGifSettings shown = settings;
        shown.Optimize = false;
        TFreshKeyDesigner designer(shown);
        const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
        TFrameComposer composer(*image);
        for (int i = 0; i < image->Count(); ++i) {
            composer.ComposeFrame(i);
            // copy() detaches the frame from the composer's buffer, which is gone once this
            // function returns.
            result.Frames.push_back(QImage(reinterpret_cast<const uchar*>(composer.Pixels().data()),
                                           composer.Width(), composer.Height(), QImage::Format_ARGB32)
                                        .copy());
            result.Intervals.push_back(image->Frames(i)->AnimateInterval());
        }
    } catch (const std::bad_alloc&) {
        // Discards any frames already pushed, so a partial build is never shown; Settings is kept
        // so the page colour can still paint.
        result = {settings, {}, {}, "Out of memory"};
    } catch (const std::exception& error) {
        result = {settings, {}, {}, QString::fromUtf8(error.what())};
    }
    return result;
}

} // namespace spinnaroo
