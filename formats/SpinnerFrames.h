#pragma once
// One revolution of a spinner as true-colour frames with real alpha, for the
// formats that keep it. An opaque spinner's frames are the GIF's frames (smooth
// ones before they are reduced to 256 colours). A transparent spinner's frames
// leave uncovered pixels fully transparent and paint every element in Fore with
// its ramp weight as opacity, edges with their coverage as alpha when smooth and
// fully opaque when not, so that over a page of the background colour they show
// what the GIF shows.
#include "designer/Settings.h"
#include "formats/RgbaAnimation.h"

#include <memory>
#include <vector>

namespace spinnaroo {

class TGIFImage;

class TSpinnerFrames : public TRgbaAnimation {
public:
    explicit TSpinnerFrames(const TOrvoGifSettings& Settings);
    ~TSpinnerFrames() override;
    TSpinnerFrames(const TSpinnerFrames&) = delete;
    TSpinnerFrames& operator=(const TSpinnerFrames&) = delete;

    int Count() const override;
    int Width() const override { return FSettings.Size; }
    int Height() const override { return FSettings.Size; }
    int FrameMSec() const override { return FSettings.MSec; }
    bool Opaque() const { return !FSettings.Tran; }
    // Made when asked for, so only one large frame needs to be in memory at a time.
    TRgbaImage Frame(int Index) const override;

private:
    TRgbaImage SmoothFrame(int Index) const;
    TRgbaImage ExactFrame(int Index) const;

    TOrvoGifSettings FSettings;
    std::vector<int> FStartDegs; // of each smooth frame
    // The frames as the GIF holds them (opaque), or painted with colours that
    // tell each element's ramp weight (transparent).
    std::unique_ptr<TGIFImage> FPainted;
};

} // namespace spinnaroo
