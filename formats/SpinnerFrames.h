#pragma once
// One revolution of a spinner as true-colour frames with real alpha, for the
// formats that keep it, painted by the designer without building a GIF. An
// opaque spinner's frames are the GIF's frames (smooth ones before they are
// reduced to 256 colours). A transparent spinner's frames
// leave uncovered pixels fully transparent and paint every element in Fore with
// its ramp weight as opacity, edges with their coverage as alpha when smooth and
// fully opaque when not, so that over a page of the background colour they show
// what the GIF shows. With a fade colour of their own, the elements of a
// transparent spinner keep their ramp colours, opaque.
#include "designer/FrameShapes.h"
#include "designer/Settings.h"
#include "formats/RgbaAnimation.h"

#include <vector>

namespace spinnaroo {

class TSpinnerFrames : public TRgbaAnimation {
public:
    explicit TSpinnerFrames(const TOrvoGifSettings& Settings);

    int Count() const override { return static_cast<int>(FPlaces.size()); }
    int Width() const override { return FSettings.Size; }
    int Height() const override { return FSettings.Size; }
    int FrameMSec() const override { return FSettings.MSec; }
    bool Opaque() const { return !FSettings.Tran; }
    // Whether the elements are painted in their own colours: on opaque frames,
    // or on transparent ones that fade toward a colour of their own.
    bool OwnColours() const { return Opaque() || FSettings.Fade != clNone; }
    // Made when asked for, so only one large frame needs to be in memory at a
    // time; several may be made at once.
    TRgbaImage Frame(int Index) const override;

private:
    TRgbaImage SmoothFrame(int Index) const;
    TRgbaImage ExactFrame(int Index) const;

    TOrvoGifSettings FSettings;
    // The settings exact frames are painted with: the spinner's own (own
    // colours, with a key colour of their own when transparent), or colours
    // that tell each element's ramp weight.
    TOrvoGifSettings FPainting;
    std::vector<TFramePlace> FPlaces; // of each frame
};

} // namespace spinnaroo
