#include "formats/HtmlWriter.h"

#include "formats/SvgSpinner.h"
#include "platform/HtmlText.h"

namespace spinnaroo {

void WriteHtml(const TOrvoGifSettings& Settings, const TVectorOptions& Options, TStream& Stream)
{
    const TSvgSpinner spinner = BuildSvgSpinner(Settings, TSvgReader::Browser);
    // The text stays for screen readers only: one pixel, clipped away.
    const std::string hidden = "." + spinner.Name +
                               "-status>span{position:absolute;width:1px;height:1px;margin:-1px;overflow:hidden;"
                               "clip-path:inset(50%);white-space:nowrap}." +
                               spinner.Name + "-status>svg{display:block}";
    // The default text ends in an ellipsis, as a status message does.
    const std::string text = Options.Label.empty() ? "Loading\u2026" : HtmlEscaped(Options.Label);
    const std::string html = "<div class=\"" + spinner.Name + "-status\" role=\"status\"><svg" +
                             SvgRootAttributes(Settings, Options) + " aria-hidden=\"true\"><style>" + spinner.Style +
                             hidden + "</style>" + spinner.Content + "</svg><span>" + text + "</span></div>\n";
    Stream.WriteBuffer(html.data(), static_cast<int64_t>(html.size()));
}

} // namespace spinnaroo
