#pragma once
// The spinner as an HTML snippet to paste into a page: a status region that
// screen readers announce by its visually hidden text ("Loading…" or the
// label), with the SVG inline, so that the page's `color` and CSS reach it.
// Its rules are scoped by the drawing's own class and id names, so that two
// snippets on one page leave each other alone. No script.
#include "designer/Settings.h"
#include "formats/VectorOptions.h"
#include "platform/Streams.h"

namespace spinnaroo {

void WriteHtml(const TOrvoGifSettings& Settings, const TVectorOptions& Options, TStream& Stream);

} // namespace spinnaroo
