#pragma once
// The arithmetic all painters share: extended precision with every operation
// rounded upward (a TRoundingGuard must be in force), each operation in the
// order written, pixel values truncated toward zero. The designer library is
// built with -frounding-math so that none of it is folded at compile time.
#include <cmath>

namespace spinnaroo::painter {

inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// θ ÷ 180 × π: divided first, then multiplied.
inline long double Radians(long double degrees) { return degrees / 180 * kPi; }

inline int Trunc(long double value) { return static_cast<int>(value); }

// The run-time library's decimal rounding to 0 places: ÷ 10^0, + 0.5, fraction cut off.
inline int RoundHalfUp(long double value) { return Trunc(std::trunc(value / 1 + 0.5L)); }

// Spoke width and dot radius: cx ÷ ((60 ÷ Deg) × 4), rounded half up.
inline int RoundedSize(int cx, int deg) { return RoundHalfUp(cx / ((60.0L / deg) * 4)); }

} // namespace spinnaroo::painter
