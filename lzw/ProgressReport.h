#pragma once
// The codec's promise to a progress handler: every call that starts also ends,
// with (psEnding, 0, message) when an error cuts the work short.
#include "platform/Progress.h"

#include <exception>

namespace spinnaroo {

// Runs `work`; an error leaving it is reported to `progress` and rethrown.
template <typename Work>
void ReportingFailure(const TProgressCallback& progress, Work&& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        ReportProgressTo(progress, psEnding, 0, error.what());
        throw;
    }
}

// (done ÷ total × 100) in that order, truncated; the order fixes the rounding.
inline int ProgressPercent(double done, double total)
{
    return static_cast<int>(done / total * 100.0);
}

} // namespace spinnaroo
