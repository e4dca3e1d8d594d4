/*
 * Builds the text of each GIF error and the exception that carries it. GifErrorText turns an id
 * and its numbers into a message. EGifError hands that text to its base class and keeps the id and
 * the numbers. RaiseGifError throws such an error.
 */
#include "gif/GifErrors.h"

#include <cstdio>

namespace spinnaroo {

EGifError::EGifError(TGifErrorId id, int64_t first, int64_t second)
    : EInvalidGraphicOperation(GifErrorText(id, first, second)), FId(id), FFirst(first), FSecond(second)
{
}

std::string GifErrorText(TGifErrorId id, int64_t first, int64_t second)
{
    switch (id) {
    case geWrongColorCount: return SGifWrongColorCount;
    case geCodeSize: return SGifCodeSize;
    case geCorruptData: return SGifCorruptData;
    case geEncodeError: return SGifEncodeError;
    case geUnknownVersion: return SGifUnknownVersion;
    case geCannotResize: return SGifCannotResize;
    case geNoData: return SGifNoData;
    case geUnknownExtension: {
        char hex[3];
        // Only the low byte of `first` is formatted, as two uppercase hex digits: a label of 0xAB
        // gives "AB". The three-byte buffer holds both digits and the terminator.
        std::snprintf(hex, sizeof hex, "%.2X", static_cast<unsigned>(first & 0xFF));
        std::string message = SGifUnknownExtension;
        // The four characters of the placeholder are replaced by the digits directly, with no
        // printf call on the message.
        return message.replace(message.find("%.2x"), 4, hex);
    }
    case geReadError: return SReadError;
    case geFrameTooLarge:
        return "GIF frame too large: " + std::to_string(first) + " x " + std::to_string(second) + " pixels";
    case geTooManyPixels: return "GIF frames too large to write out: " + std::to_string(first) + " pixels";
    }
    // A value outside the enumeration gets the encode error text.
    return SGifEncodeError;
}

void RaiseGifError(TGifErrorId id, int64_t first, int64_t second) { throw EGifError(id, first, second); }

} // namespace spinnaroo
