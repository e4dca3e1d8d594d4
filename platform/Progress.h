#pragma once
// Progress notification for long work (encoding, decoding): starting with 0,
// running with a percentage, ending with 100, or ending with 0 and the error's
// message. A handler may raise EAbort to cancel the work.
#include <functional>
#include <string>

namespace spinnaroo {

enum TProgressStage : uint8_t { psStarting, psRunning, psEnding };

using TProgressCallback =
    std::function<void(TProgressStage stage, int percent, const std::string& message)>;

inline void ReportProgressTo(const TProgressCallback& callback, TProgressStage stage, int percent,
                             const std::string& message = {})
{
    if (callback)
        callback(stage, percent, message);
}

} // namespace spinnaroo
