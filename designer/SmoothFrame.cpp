#include "designer/SmoothFrame.h"

#include "coverage/Coverage.h"
#include "designer/FrameShapes.h"
#include "designer/TonePalette.h"
#include "platform/Bitmap.h"

namespace spinnaroo {

namespace {

// Less than half of the smallest step of an 8-bit alpha: nothing shows.
constexpr float kUncovered = 0.5f / 255;

} // namespace

void PaintSmoothFrame(TBitmap& Raster, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount)
{
    const TTonePalette palette(Settings.Back, Settings.Fore, Settings.Tran ? Settings.TranCol : clNone);
    Raster.SetTransparent(Settings.Tran);
    if (Settings.Tran)
        Raster.SetTransparentColor(Settings.TranCol);
    // Most pixels are covered by nothing.
    const TColor uncovered = Settings.Tran ? Settings.TranCol : palette.Nearest(BlendOver({}, Settings.Back));
    RasteriseRows(FrameShapes(Settings, StartDeg, ElementCount), Raster.Width(), Raster.Height(),
                  [&](int y, const std::vector<TCoveragePixel>& pixels) {
                      uint32_t* row = Raster.ScanLine(y);
                      for (size_t x = 0; x < pixels.size(); ++x) {
                          const TCoveragePixel& pixel = pixels[x];
                          if (pixel.Area == 0 || (Settings.Tran && pixel.Area < kUncovered))
                              row[x] = uncovered;
                          else
                              row[x] = palette.Nearest(BlendOver(pixel, Settings.Back));
                      }
                  });
}

} // namespace spinnaroo
