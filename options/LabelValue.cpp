/*
 * Accepts a label only when it is non-empty, at most MaxLabelBytes bytes and, sequence by
 * sequence, well-formed UTF-8 of printable characters; ParseLabel then returns the text unchanged.
 */
#include "options/LabelValue.h"

namespace spinnaroo {

namespace {

// The length of the UTF-8 sequence at `at` that encodes a printable
// character (no control character, no surrogate, nothing over-long); 0 for
// anything else.
size_t PrintableSequence(std::string_view text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    const size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 && lead < 0xe0 ? 2 : 0;
    // Also refuses a sequence cut off by the end of the text.
    if (length == 0 || at + length > text.size())
        return 0;
    // 0x7f >> length keeps the lead's payload bits; for "é", bytes c3 a9, 0xc3 & 0x1f is 3 and 3
    // << 6 | 0x29 gives 0xe9.
    uint32_t code = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    // The least code per length refuses over-long forms, such as e0 80 80 decoding to 0, under
    // 0x800.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool controlOrInvalid = code < least[length] || (code >= 0x80 && code < 0xa0) ||
                                  (code >= 0xd800 && code < 0xe000) || code > 0x10ffff;
    return controlOrInvalid ? 0 : length;
}

} // namespace

std::optional<std::string> ParseLabel(std::string_view text)
{
    if (text.empty() || text.size() > MaxLabelBytes)
        return std::nullopt;
    for (size_t at = 0; at < text.size();) {
        const size_t length = PrintableSequence(text, at);
        if (length == 0)
            return std::nullopt;
        at += length;
    }
    return std::string(text);
}

std::string AllowedLabels()
{
    return "printable UTF-8 text of 1 to " + std::to_string(MaxLabelBytes) + " bytes";
}

} // namespace spinnaroo
