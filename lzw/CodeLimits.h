#pragma once
// GIF's bound on LZW codes: at most 12 bits wide, so a table holds codes 0 to 4095.

namespace spinnaroo {

inline constexpr int LzwMaxCodeWidth = 12;
inline constexpr int LzwCodeCount = 1 << LzwMaxCodeWidth;
// The highest code: a decoder defines it one string behind the encoder and
// then adds no more strings until the next clear code.
inline constexpr int LzwLastCode = LzwCodeCount - 1;

} // namespace spinnaroo
