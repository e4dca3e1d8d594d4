#include "gif/GifErrors.h"

#include "platform/Exceptions.h"

namespace spinnaroo {

void RaiseGifError(const std::string& message) { throw EInvalidGraphicOperation(message); }

} // namespace spinnaroo
