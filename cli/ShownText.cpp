/*
 * Makes command-line text fit to print. ShownText walks the bytes and asks CharacterLength for
 * each valid UTF-8 character. Printable characters pass through, while Escaped rewrites control
 * characters and any byte that starts no valid sequence. An invalid byte is escaped alone and the
 * walk moves one byte on, so a broken sequence does not swallow the valid text after it.
 */
#include "cli/ShownText.h"

#include <cstdint>
#include <cstdio>

namespace spinnaroo {

namespace {

// The length of the valid UTF-8 character at `at` (shortest form, no
// surrogates, at most U+10FFFF), or 0.
size_t CharacterLength(const std::string& text, size_t at, uint32_t& code)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    size_t length;
    uint32_t least;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        // least is the smallest code that needs this length, which refuses overlong forms. For
        // example, C0 80 decodes to 0, below 0x80, and is rejected.
        length = 2, least = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the text is invalid.
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// C1 controls (U+0080 to U+009F) arrive as two-byte UTF-8, so they are judged by code, not by
// byte.
bool IsControl(uint32_t code) { return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F); }

std::string Escaped(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        switch (c) {
        case '\t': shown += "\\t"; break;
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        case '\x1B': shown += "\\e"; break;
        default: {
            char hex[5];
            // Five bytes hold the four characters of \xHH plus the terminator.
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(c));
            shown += hex;
        }
        }
    }
    return shown;
}

} // namespace

std::string ShownText(const std::string& text)
{
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        uint32_t code = 0;
        const size_t length = CharacterLength(text, at, code);
        if (length == 0) {
            shown += Escaped(text.substr(at, 1));
            ++at;
            continue;
        }
        const std::string character = text.substr(at, length);
        shown += IsControl(code) ? Escaped(character) : character;
        at += length;
    }
    return shown;
}

} // namespace spinnaroo
