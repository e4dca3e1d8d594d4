#pragma once
// Text from the command line shown on a terminal: what a user typed may hold
// control bytes (an escape sequence, a line break) or bytes that are not
// UTF-8, which must not reach the terminal as they are.
#include <string>

namespace spinnaroo {

// `text` with every control character (C0, DEL, C1) and every byte that is
// not part of valid UTF-8 written as \xHH (\t, \n, \r, \e as themselves);
// printable UTF-8, Japanese included, stays as it is.
std::string ShownText(const std::string& text);

} // namespace spinnaroo
