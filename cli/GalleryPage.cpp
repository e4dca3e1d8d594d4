#include "cli/GalleryPage.h"

#include "options/ArgumentValues.h"
#include "platform/HtmlText.h"

#include <algorithm>

namespace spinnaroo {

namespace {

// "12,345 bytes"
std::string ByteCount(uint64_t bytes)
{
    std::string digits = std::to_string(bytes);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits + (bytes == 1 ? " byte" : " bytes");
}

struct TBackground {
    const char* Class;
    const char* Label;
};

constexpr TBackground Backgrounds[] = {{"light", "light"}, {"dark", "dark"}, {"page", "page colour"}};

std::string Style(const TGalleryPage& page)
{
    // The caption never makes a card wider than its three images.
    const int cardWidth = std::max(3 * (page.Size + 16), 180);
    return "body{margin:24px;font:14px/1.45 system-ui,sans-serif;background:#eceff1;color:#1d2125}\n"
           "h1{font-size:22px;margin:0 0 6px}\n"
           "h2{font-size:16px;margin:28px 0 10px}\n"
           "h2 code{font-weight:normal;color:#555}\n"
           "code{white-space:nowrap}\n"
           "code.command{white-space:normal}\n"
           ".cards{display:flex;flex-wrap:wrap;gap:12px}\n"
           "figure{margin:0;padding:8px;background:#fff;border:1px solid #cfd6db;border-radius:6px}\n"
           "figcaption{font-size:12px;color:#3c4349;margin-top:6px;max-width:" +
           std::to_string(cardWidth) +
           "px}\n"
           ".kind{font-weight:600}\n"
           "textarea{display:block;box-sizing:border-box;width:100%;margin-top:4px;font:11px/1.3 monospace}\n"
           ".backs{display:flex}\n"
           ".back{padding:8px;line-height:0}\n"
           ".chip{display:inline-block;width:12px;height:12px;border:1px solid #888;vertical-align:middle}\n"
           ".light{background:#ffffff}\n"
           ".dark{background:#1f2326}\n"
           ".page{background:" +
           FormatColour(page.PageColour) + "}\n";
}

std::string Card(const TGalleryPage& page, const TGalleryPattern& pattern, const TGalleryFile& file)
{
    const std::string size = std::to_string(page.Size);
    std::string html = "<figure title=\"" + HtmlEscaped(file.Command) + "\">\n<div class=\"backs\">";
    for (const TBackground& background : Backgrounds)
        html += std::string("<div class=\"back ") + background.Class + "\">" +
                (file.Snippet.empty() ? "<img src=\"" + HtmlEscaped(file.Name) + "\" width=\"" + size + "\" height=\"" +
                                            size + "\" alt=\"" +
                                            HtmlEscaped(pattern.Name + ", " + file.Kind + ", on " + background.Label) +
                                            "\">"
                                      : file.Snippet) +
                "</div>";
    const std::string copy = file.Snippet.empty() ? ""
                                                  : "<label>copy<textarea readonly rows=\"3\">" +
                                                        HtmlEscaped(file.Snippet) + "</textarea></label>";
    return html + "</div>\n<figcaption><span class=\"kind\">" + HtmlEscaped(file.Kind) + "</span> &middot; " +
           ByteCount(file.Bytes) + "<br><code>" + HtmlEscaped(file.Name) + "</code>" + copy +
           "</figcaption>\n</figure>\n";
}

} // namespace

std::string GalleryHtml(const TGalleryPage& page)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Spinnaroo gallery</title>\n<style>\n" +
                       Style(page) + "</style>\n</head>\n<body>\n<h1>Spinnaroo gallery</h1>\n<p>Every pattern made as by <code class=\"command\">" +
                       HtmlEscaped(page.Settings) +
                       "</code>, shown on <span class=\"chip light\"></span> light, <span class=\"chip dark\"></span> "
                       "dark and <span class=\"chip page\"></span> the page colour (" +
                       FormatColour(page.PageColour) +
                       ", <code>--back</code>), with each file's size. Point at a spinner to see the command that "
                       "makes it.</p>\n";
    for (const TGalleryPattern& pattern : page.Patterns) {
        html += "<section>\n<h2>" + HtmlEscaped(pattern.Name) + " <code>--pattern " + HtmlEscaped(pattern.Name) +
                "</code></h2>\n<div class=\"cards\">\n";
        for (const TGalleryFile& file : pattern.Files)
            html += Card(page, pattern, file);
        html += "</div>\n</section>\n";
    }
    return html + "</body>\n</html>\n";
}

} // namespace spinnaroo
