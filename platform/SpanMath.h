#pragma once
// Exact integer arithmetic for scan conversion. Shapes are measured in
// "doubled" units relative to an origin, so that pixel centres (x + 0.5) and
// box centres become integers and every inside test is exact; products of
// 32-bit coordinates need 128 bits.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spinnaroo::spanmath {

__extension__ typedef __int128 TWide;
__extension__ typedef unsigned __int128 TUWide;

// Farther than any pixel of any raster, yet safe to add coordinates to.
inline constexpr int64_t kFar = int64_t{1} << 40;

// An inclusive run of values; empty when Lo > Hi.
struct TSpan {
    int64_t Lo;
    int64_t Hi;
    bool Empty() const { return Lo > Hi; }
};

inline constexpr TSpan kAll{-kFar, kFar};
inline constexpr TSpan kNone{1, 0};

inline TSpan Intersect(TSpan a, TSpan b) { return {std::max(a.Lo, b.Lo), std::min(a.Hi, b.Hi)}; }

inline int64_t ClampFar(TWide v) { return static_cast<int64_t>(std::clamp<TWide>(v, -kFar, kFar)); }

// Whether v is a 64-bit value whose negation is one too.
inline bool FitsNarrow(TWide v) { return v > INT64_MIN && v <= INT64_MAX; }

inline TWide FloorDiv(TWide a, TWide b)
{
    // Nearly every quotient of a scan line fits 64 bits, where division is one
    // instruction rather than a call into the 128-bit runtime.
    if (FitsNarrow(a) && FitsNarrow(b)) {
        const auto na = static_cast<int64_t>(a);
        const auto nb = static_cast<int64_t>(b);
        const int64_t q = na / nb;
        return (na % nb != 0 && ((na < 0) != (nb < 0))) ? q - 1 : q;
    }
    const TWide q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline TWide CeilDiv(TWide a, TWide b) { return -FloorDiv(-a, b); }

// The values u with a * u >= b.
inline TSpan AtLeast(TWide a, TWide b)
{
    if (a > 0)
        return {ClampFar(CeilDiv(b, a)), kFar};
    if (a < 0)
        return {-kFar, ClampFar(FloorDiv(b, a))};
    return b <= 0 ? kAll : kNone;
}

// Pixels x whose doubled offset u = 2x + 1 - origin lies in `u`.
inline TSpan ToPixels(TSpan u, int64_t origin)
{
    if (u.Empty())
        return kNone;
    return {static_cast<int64_t>(CeilDiv(TWide{u.Lo} + origin - 1, 2)),
            static_cast<int64_t>(FloorDiv(TWide{u.Hi} + origin - 1, 2))};
}

// Rounds a long double bound to whole numbers without overflow.
inline TWide CeilWide(long double v) { return static_cast<TWide>(std::ceil(v)); }
inline TWide FloorWide(long double v) { return static_cast<TWide>(std::floor(v)); }

} // namespace spinnaroo::spanmath
