/*
 * Maps an exception to the line the command line shows: GIF errors by their identity and
 * arguments, stream and bitmap errors by their kind, and any other error by its own what() text.
 */
#include "cli/ErrorText.h"

#include "gif/GifErrors.h"
#include "platform/Exceptions.h"

namespace spinnaroo {

std::string ErrorText(const std::exception& error)
{
    if (const auto* gif = dynamic_cast<const EGifError*>(&error)) {
        if (gif->Id() == geReadError)
            return "a byte where a GIF block must start starts none";
        return GifErrorText(gif->Id(), gif->First(), gif->Second());
    }
    if (dynamic_cast<const EReadError*>(&error) != nullptr)
        return "the data ends too early";
    // Only an invalid-graphic error whose text is exactly SInvalidBitmap is reworded; other ones
    // keep their text.
    if (dynamic_cast<const EInvalidGraphic*>(&error) != nullptr && error.what() == std::string(SInvalidBitmap))
        return "a frame without pixels (width or height 0)";
    return error.what();
}

} // namespace spinnaroo
