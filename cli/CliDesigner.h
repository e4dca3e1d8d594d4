#pragma once
// The designer driven by command-line arguments instead of window controls.
#include "options/MakeOptions.h"
#include "designer/SpinnerDesigner.h"

#include <functional>

namespace spinnaroo {

class TCliDesigner : public TSpinnerDesigner {
public:
    // `frameDone` hears of every frame CreateGif finishes (done, total). The
    // command line only writes the frames out, so it keeps none decoded.
    explicit TCliDesigner(const TMakeOptions& options, std::function<void(int, int)> frameDone = {})
        : FOptions(options), FFrameDone(std::move(frameDone))
    {
        FKeepFrameRasters = false;
    }

protected:
    void ReadSettings() override;
    void FrameDone(int Done, int Total) override;

private:
    TMakeOptions FOptions;
    std::function<void(int, int)> FFrameDone;
};

} // namespace spinnaroo
