/*
 * Builds the gallery's index.html as one string from a TGalleryPage. The head gets a stylesheet
 * link for each sprite sheet and a style block sized from the spinner size. Each pattern then gets
 * a section in which a label opens each run of files of one variant and a card follows for each
 * file. A card shows the file on three backgrounds, links it with its size, and offers the
 * command, plus the markup for snippets, each with a Copy button. The single script at the end
 * serves every button.
 */
#include "cli/GalleryPage.h"

#include "cli/GallerySwatches.h"
#include "platform/HtmlText.h"

#include <algorithm>

namespace spinnaroo {

namespace {

// "12,345 bytes"
std::string ByteCount(uint64_t bytes)
{
    // Inserts a comma every three digits counting from the right, so 1234567 becomes 1,234,567 and
    // 999 gets none. Only a count of exactly 1 takes the singular.
    std::string digits = std::to_string(bytes);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits + (bytes == 1 ? " byte" : " bytes");
}

// One background box of a card: Class picks a rule that Style emits, and Label goes into the
// image's alt text.
struct TBackground {
    const char* Class;
    const char* Label;
};

// Every card draws its boxes in this order, the same order the intro paragraph names them.
constexpr TBackground Backgrounds[] = {{"page", "the page colour"}, {"light", "light"}, {"dark", "dark"}};

// Files in a row: every row holds the same formats.
size_t FormatsInRow(const TGalleryPage& page)
{
    // The column count of the grid: the files of the first pattern's first variant. An empty page
    // gives 0.
    if (page.Patterns.empty() || page.Patterns.front().Files.empty())
        return 0;
    const std::vector<TGalleryFile>& files = page.Patterns.front().Files;
    return static_cast<size_t>(std::count_if(files.begin(), files.end(), [&files](const TGalleryFile& file) {
        return file.Variant == files.front().Variant;
    }));
}

// Sizes depend only on page.Size. The colours of the three background classes come from the page
// colour and the swatches.
std::string Style(const TGalleryPage& page, const TGallerySwatches& swatches)
{
    // Wide enough for the three backgrounds, and for a caption beside small ones.
    const int cardWidth = std::max(3 * (page.Size + 16), 220);
    return "body{margin:24px;font:14px/1.45 system-ui,sans-serif;background:#eceff1;color:#1d2125}\n"
           "h1{font-size:22px;margin:0 0 6px}\n"
           "h2{font-size:16px;margin:28px 0 10px}\n"
           "h2 code{font-weight:normal;color:#555}\n"
           ".rows{display:grid;grid-template-columns:max-content repeat(" +
           std::to_string(FormatsInRow(page)) + "," + std::to_string(cardWidth + 18) +
           "px);gap:12px;overflow-x:auto;padding-bottom:4px}\n"
           ".variant{align-self:center;font-weight:600}\n"
           "figure{margin:0;padding:8px;background:#fff;border:1px solid #cfd6db;border-radius:6px}\n"
           "figcaption{font-size:12px;color:#3c4349;margin-top:6px}\n"
           ".kind{font-weight:600}\n"
           ".backs{display:flex}\n"
           ".back{padding:8px;line-height:0}\n"
           ".player{box-sizing:border-box;display:flex;align-items:center;min-height:" +
           std::to_string(page.Size + 16) + "px;padding:4px 8px;background:#f4f6f7;font-size:12px}\n"
           ".note{margin:2px 0 0;font-size:12px;color:#3c4349}\n"
           ".copyable{display:flex;gap:6px;align-items:flex-start;margin-top:4px}\n"
           ".copyable code,.copyable textarea{flex:1;min-width:0;box-sizing:border-box;margin:0;padding:3px 4px;"
           "border:1px solid #d5dbdf;border-radius:3px;background:#f7f9fa;font:11px/1.35 monospace;color:#1d2125}\n"
           ".copyable code{white-space:pre-wrap;overflow-wrap:anywhere;user-select:all}\n"
           ".copy{font:12px system-ui,sans-serif;padding:2px 8px}\n"
           ".chip{display:inline-block;width:12px;height:12px;border:1px solid #888;vertical-align:middle}\n"
           ".page{background:" +
           FormatColour(page.PageColour) + "}\n.light{background:" + FormatColour(swatches.Light) +
           "}\n.dark{background:" + FormatColour(swatches.Dark) + "}\n";
}

// Copies the text before the button that was pressed: from the clipboard
// API where the page may use it, else as the selection.
const char* CopyScript = R"js(<script>
document.addEventListener("click", function (event) {
  var button = event.target.closest("button.copy");
  if (!button) return;
  var source = button.previousElementSibling;
  var text = source.tagName === "TEXTAREA" ? source.value : source.textContent;
  function copied() {
    button.textContent = "Copied";
    setTimeout(function () { button.textContent = "Copy"; }, 1500);
  }
  function bySelection() {
    var range = document.createRange();
    range.selectNodeContents(source);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    if (document.execCommand("copy")) copied();
  }
  if (navigator.clipboard && window.isSecureContext)
    navigator.clipboard.writeText(text).then(copied, bySelection);
  else
    bySelection();
});
</script>
)js";

// The script copies the element just before the button, so the button must directly follow its
// code or textarea.
std::string CopyButton()
{
    return "<button type=\"button\" class=\"copy\">Copy</button>";
}

std::string Visual(const TGalleryPage& page, const TGalleryPattern& pattern, const TGalleryFile& file)
{
    // A linked format that has a still PNG shows that first frame like an image. Without one it
    // gets a text box as tall as a spinner.
    const bool still = file.Show == gsLink && !file.Still.empty();
    if (file.Show == gsLink && !still)
        return "<div class=\"player\">Shown by a " + HtmlEscaped(file.Format) +
               " player, which this page does not carry</div>";
    const std::string size = std::to_string(page.Size);
    const std::string picture = still ? file.Still : file.Name;
    // Used for the alt text, with the background's label appended to it.
    const std::string what = pattern.Name + ", " + file.Format + (still ? " first frame" : "") + ", " + file.Variant;
    std::string html = "<div class=\"backs\">";
    // Images get a fixed width and height of page.Size. Snippets and sprites repeat their markup
    // unescaped in each box.
    for (const TBackground& background : Backgrounds)
        html += std::string("<div class=\"back ") + background.Class + "\">" +
                (file.Show == gsImage || still
                     ? "<img src=\"" + HtmlEscaped(picture) + "\" width=\"" + size + "\" height=\"" + size +
                           "\" alt=\"" + HtmlEscaped(what + ", on " + background.Label) + "\">"
                     : file.Markup) +
                "</div>";
    html += "</div>\n";
    if (still)
        html += "<p class=\"note\">First frame; a " + HtmlEscaped(file.Format) + " player shows it turning</p>\n";
    return html;
}

std::string FileLink(const std::string& name, uint64_t bytes)
{
    return "<a href=\"" + HtmlEscaped(name) + "\"><code>" + HtmlEscaped(name) + "</code></a>, " + ByteCount(bytes);
}

std::string Card(const TGalleryPage& page, const TGalleryPattern& pattern, const TGalleryFile& file)
{
    std::string html = "<figure>\n" + Visual(page, pattern, file) + "<figcaption><span class=\"kind\">" +
                       HtmlEscaped(file.Format) + "</span> &middot; " + FileLink(file.Name, file.Bytes);
    // MakeFile sets a companion only for sprite sheets: the PNG beside the CSS.
    if (!file.Companion.empty())
        html += " &middot; " + FileLink(file.Companion, file.CompanionBytes);
    html += "\n<div class=\"copyable\"><code>" + HtmlEscaped(file.Command) + "</code>" + CopyButton() + "</div>\n";
    // The markup also goes in a read-only textarea, which the script copies by its value, so the
    // escaped text copies back as written.
    if (file.Show == gsSnippet)
        html += "<div class=\"copyable\"><textarea readonly rows=\"3\" aria-label=\"" + HtmlEscaped(file.Name) + "\">" +
                HtmlEscaped(file.Markup) + "</textarea>" + CopyButton() + "</div>\n";
    return html + "</figcaption>\n</figure>\n";
}

std::string Stylesheets(const TGalleryPage& page)
{
    std::string links;
    // One link per sprite sheet, so the rules its CSS holds reach the markup shown in its boxes.
    for (const TGalleryPattern& pattern : page.Patterns)
        for (const TGalleryFile& file : pattern.Files)
            if (file.Show == gsSprite)
                links += "<link rel=\"stylesheet\" href=\"" + HtmlEscaped(file.Name) + "\">\n";
    return links;
}

} // namespace

std::string GalleryHtml(const TGalleryPage& page)
{
    // Light and dark are derived from the foreground and the page colour, and both the intro and
    // the .light and .dark rules use them.
    const TGallerySwatches swatches = GallerySwatches(page.Foreground, page.PageColour);
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Spinnaroo gallery</title>\n" +
                       Stylesheets(page) + "<style>\n" + Style(page, swatches) +
                       "</style>\n</head>\n<body>\n<h1>Spinnaroo gallery</h1>\n<p>Every pattern made as by <code>" +
                       HtmlEscaped(page.Settings) + "</code>, exact and smooth, each file shown on "
                       "<span class=\"chip page\"></span> the page colour (" +
                       FormatColour(page.PageColour) + ", <code>--back</code>), on <span class=\"chip light\"></span> light (" +
                       FormatColour(swatches.Light) + ") and on <span class=\"chip dark\"></span> dark (" +
                       FormatColour(swatches.Dark) +
                       "), both chosen to let the foreground stand out, with its size and the command that makes "
                       "it.</p>\n";
    for (const TGalleryPattern& pattern : page.Patterns) {
        html += "<section>\n<h2>" + HtmlEscaped(pattern.Name) + " <code>--pattern " + HtmlEscaped(pattern.Name) +
                "</code></h2>\n<div class=\"rows\">\n";
        // Starts empty so that the first named variant opens a label. Files must arrive grouped by
        // variant, or a label repeats.
        std::string variant;
        for (const TGalleryFile& file : pattern.Files) {
            if (file.Variant != variant) {
                variant = file.Variant;
                html += "<div class=\"variant\">" + HtmlEscaped(variant) + "</div>\n";
            }
            html += Card(page, pattern, file);
        }
        html += "</div>\n</section>\n";
    }
    // The copy script goes last and only once. It listens on the document, so it serves every
    // button above it.
    return html + CopyScript + "</body>\n</html>\n";
}

} // namespace spinnaroo
