#pragma once
// Writing the spinner that make's options describe, in their format.
#include "options/MakeOptions.h"
#include "platform/Streams.h"

#include <functional>
#include <string>

namespace spinnaroo {

// Hears of each GIF frame made: (done, total).
using TFrameDone = std::function<void(int, int)>;

// Writes options.Format to `stream`: GIF through the command line's designer
// (its key colour fixed or drawn at random), the other formats with real
// alpha through SaveSpinnerToStream.
void WriteMadeSpinner(const TMakeOptions& options, TStream& stream, const TFrameDone& frameDone = {});
// The same into a file, replaced only once the new one is complete.
void SaveMadeSpinner(const TMakeOptions& options, const std::string& fileName, const TFrameDone& frameDone = {});

} // namespace spinnaroo
