#pragma once
// The GIF errors: which one (TGifErrorId), for each front end to word in its
// own language, and the text the GIF code gives each.
#include "lzw/LzwErrors.h"
#include "platform/Exceptions.h"

#include <cstdint>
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

enum TGifErrorId : uint8_t {
    geWrongColorCount,
    geCodeSize,
    geCorruptData,
    geEncodeError,
    geUnknownVersion,
    geCannotResize,
    geNoData,
    geUnknownExtension, // First: the label
    geReadError,        // a byte where a block must start starts none
    geFrameTooLarge,    // First x Second: the frame's width and height
    geTooManyPixels,    // First: the pixels that writing every frame out would take
};

// A GIF error: its identity and the numbers its text names. What() is the GIF
// code's own text (GifErrorText).
class EGifError : public EInvalidGraphicOperation {
public:
    EGifError(TGifErrorId id, int64_t first = 0, int64_t second = 0);
    TGifErrorId Id() const { return FId; }
    int64_t First() const { return FFirst; }
    int64_t Second() const { return FSecond; }

private:
    TGifErrorId FId;
    int64_t FFirst;
    int64_t FSecond;
};

// The GIF code's text of error `id`.
std::string GifErrorText(TGifErrorId id, int64_t first = 0, int64_t second = 0);

// Raises EGifError.
[[noreturn]] void RaiseGifError(TGifErrorId id, int64_t first = 0, int64_t second = 0);

} // namespace spinnaroo
