/*
 * Encodes bytes three at a time into four base64 digits, padding a final group of one or two bytes
 * with '='.
 */
#include "platform/Base64.h"

namespace spinnaroo {

std::string Base64(const std::vector<uint8_t>& Bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((Bytes.size() + 2) / 3 * 4);
    for (size_t at = 0; at < Bytes.size(); at += 3) {
        const size_t left = Bytes.size() - at;
        // Missing bytes of the last group count as zero: with two bytes left (left == 2), the
        // third digit is kept and the fourth becomes '='.
        const uint32_t group = uint32_t{Bytes[at]} << 16 | (left > 1 ? uint32_t{Bytes[at + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{Bytes[at + 2]} : 0);
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += left > 1 ? digits[group >> 6 & 63] : '=';
        text += left > 2 ? digits[group & 63] : '=';
    }
    return text;
}

} // namespace spinnaroo
