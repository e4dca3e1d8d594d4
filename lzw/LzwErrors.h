#pragma once
// The texts of the errors that LZW coding raises or reports; the GIF code
// names the same failures with these texts.

namespace spinnaroo {

inline constexpr const char* SLzwCorruptData = "GIF encoded data is corrupt";
inline constexpr const char* SLzwCodeSize = "GIF code size not in range 2 to 9";
inline constexpr const char* SLzwEncodeError = "GIF image encoding error";

} // namespace spinnaroo
