#pragma once
// The words the window shows for an error that escapes a command, in the
// window's language. Errors are told apart by what they are (the GIF error's
// identity, the platform error's kind), not by their texts: the window shows
// the texts it always has in Japanese and their translation in English.
#include <QString>

#include <exception>

namespace spinnaroo {

QString ErrorWords(const std::exception& error);

} // namespace spinnaroo
