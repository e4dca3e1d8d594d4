#pragma once
// The texts of the GIF errors and how the GIF code raises them.
#include "lzw/LzwErrors.h"

#include <string>

namespace spinnaroo {

inline constexpr const char* SGifWrongColorCount = "Wrong number of colors; must be a power of 2";
inline constexpr const char* SGifCodeSize = SLzwCodeSize;
inline constexpr const char* SGifCorruptData = SLzwCorruptData;
inline constexpr const char* SGifEncodeError = SLzwEncodeError;
inline constexpr const char* SGifUnknownVersion = "Unknown GIF version";
inline constexpr const char* SGifCannotResize = "Cannot change the Size of a GIF image";
inline constexpr const char* SGifNoData = "No GIF Data to write";
inline constexpr const char* SGifUnknownExtension = "Unrecognized extension block: %.2x";

// Raises EInvalidGraphicOperation carrying `message`.
[[noreturn]] void RaiseGifError(const std::string& message);

} // namespace spinnaroo
