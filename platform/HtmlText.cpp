/*
 * Copies the text byte by byte, writing each of & < > " and ' as its character reference; every
 * other byte, UTF-8 included, passes through unchanged.
 */
#include "platform/HtmlText.h"

namespace spinnaroo {

std::string HtmlEscaped(std::string_view text)
{
    std::string html;
    html.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
    return html;
}

} // namespace spinnaroo
