#pragma once
// Rounds every floating-point operation upward while a painter runs and puts
// the previous direction back when it returns, so that nothing else (the
// window toolkit included) ever computes under it.
#include <cfenv>

namespace spinnaroo {

class TRoundingGuard {
public:
    TRoundingGuard() : FPrevious(std::fegetround()) { std::fesetround(FE_UPWARD); }
    ~TRoundingGuard() { std::fesetround(FPrevious); }
    TRoundingGuard(const TRoundingGuard&) = delete;
    TRoundingGuard& operator=(const TRoundingGuard&) = delete;

private:
    int FPrevious;
};

} // namespace spinnaroo
