#pragma once
// The designer driven by command-line arguments instead of window controls.
#include "cli/MakeOptions.h"
#include "designer/SpinnerDesigner.h"

namespace spinnaroo {

class TCliDesigner : public TSpinnerDesigner {
public:
    explicit TCliDesigner(const TMakeOptions& options) : FOptions(options) {}

protected:
    void ReadSettings() override;

private:
    TMakeOptions FOptions;
};

} // namespace spinnaroo
