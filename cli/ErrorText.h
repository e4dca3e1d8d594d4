#pragma once
// The command line's words for the errors of the GIF code and the platform:
// the GIF errors by their identity, the stream and bitmap errors by their
// kind, all in English; any other error keeps its own text.
#include <exception>
#include <string>

namespace spinnaroo {

std::string ErrorText(const std::exception& error);

} // namespace spinnaroo
