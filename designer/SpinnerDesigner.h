#pragma once
// The GUI-free half of the main window: the settings of the last build, the
// colour ramp and the five pattern painters. The window and the command line
// derive from it and say how the settings are read.
#include "designer/Settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spinnaroo {

class TBitmap;
class TGIFImage;
struct TFramePlace;

// Colours of the elements of one frame, trailing element first.
using TColArray = std::vector<TColor>;

class TSpinnerDesigner {
public:
    virtual ~TSpinnerDesigner() = default;

    // Elements per frame of the painter of pattern number Pattern
    // (PaintedPattern of designer/Patterns.h).
    static int ElementCount(int Deg, int Pattern);

    // Count colours fading from FirstColor (entry 0) to LastColor (the last
    // entry), each channel rounded toward FirstColor.
    static TColArray MakeColArray(TColor LastColor, TColor FirstColor, int Count);

    // The painters draw one frame on an already cleared raster; the leading
    // element lies at StartDeg degrees (0 right, growing clockwise on screen).
    void DrawSpokes(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount);
    void DrawDots(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount);
    void DrawShrinkingDots(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount);
    void DrawArcs(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount);
    void DrawRing(TBitmap& Bitmap, TOrvoGifSettings Settings, int StartDeg, int ElementCount);
    // Calls the painter of Settings.Pattern (PaintedPattern).
    void PaintPattern(TBitmap& Bitmap, const TOrvoGifSettings& Settings, int StartDeg, int ElementCount);

    // One cycle of the pattern from freshly read settings, one encoded frame
    // per place of FrameSchedule; IsPreview forces 64 x 64 frames.
    std::unique_ptr<TGIFImage> CreateGif(bool IsPreview);

protected:
    // Paints the frame at Place of the cycle with gs, every pixel set; safe
    // to call for several rasters at once.
    void PaintFrame(TBitmap& Raster, const TFramePlace& Place);
    // Fills gs from wherever the settings come from (controls, arguments).
    virtual void ReadSettings() = 0;
    // Draws gs.TranCol at random, never equal to a colour the frames draw
    // (DrawnColours); every ReadSettings calls it last.
    void DrawKeyColour();
    // The same with the channels (0 to 255; red, green, blue in turn) taken
    // from NextChannel.
    void DrawKeyColour(const std::function<uint32_t()>& NextChannel);
    // Called by CreateGif after each frame is encoded with the frames done so
    // far and the frames of the whole revolution; does nothing here.
    virtual void FrameDone(int /*Done*/, int /*Total*/) {}

    TOrvoGifSettings gs;
    // Whether CreateGif's frames keep their decoded rasters (the window's
    // preview shows them); without, each frame holds only its encoded data.
    bool FKeepFrameRasters = true;

private:
    // What each frame of BuildFrames holds once built.
    enum class TFrameData { DecodedRaster, EncodedOnly, IndicesOnly };
    // One cycle of the pattern from gs, its frames encoded (with rasters
    // decoded from the data or without rasters) or left as indices awaiting
    // compression (TGIFImage::IndexAllFrames).
    std::unique_ptr<TGIFImage> BuildFrames(TFrameData Data);
};

} // namespace spinnaroo
