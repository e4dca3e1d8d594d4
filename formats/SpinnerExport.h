#pragma once
// Saving a spinner in any output format: the window's save types and the
// command line's --format end here. The settings are used as given, the
// transparent key colour included.
#include "designer/Settings.h"
#include "formats/OutputFormat.h"
#include "platform/Streams.h"

#include <string>

namespace spinnaroo {

// Writes the spinner to `Stream`.
void SaveSpinnerToStream(const TOrvoGifSettings& Settings, TOutputFormat Format, TStream& Stream);
// Writes the spinner to the file, which is replaced only once the new one is complete.
void SaveSpinner(const TOrvoGifSettings& Settings, TOutputFormat Format, const std::string& FileName);

} // namespace spinnaroo
