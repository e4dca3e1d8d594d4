/*
 * Wraps the spinner built for any SVG reader in a root <svg> carrying its attributes, an img role,
 * the escaped label as <title> and the CSS in <style>.
 */
#include "formats/SvgWriter.h"

#include "formats/SvgSpinner.h"
#include "platform/HtmlText.h"

namespace spinnaroo {

void WriteSvg(const TOrvoGifSettings& Settings, const TVectorOptions& Options, TStream& Stream)
{
    const TSvgSpinner spinner = BuildSvgSpinner(Settings);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"" + SvgRootAttributes(Settings, Options) +
                            " role=\"img\"><title>" + HtmlEscaped(SpinnerLabel(Options)) + "</title><style>" +
                            spinner.Style + "</style>" + spinner.Content + "</svg>\n";
    // The whole file, ending in a newline, goes to the stream in a single write.
    Stream.WriteBuffer(svg.data(), static_cast<int64_t>(svg.size()));
}

} // namespace spinnaroo
