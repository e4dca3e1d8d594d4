#pragma once
// --format of make (gif, apng, webp, svg; else the output's extension tells)
// and of frames (png or bmp).
#include "options/MakeOptions.h"

#include <CLI/CLI.hpp>

namespace spinnaroo {

enum TFrameFileFormat { ffPng, ffBmp };

// --format and --effort.
void DefineMakeFormat(CLI::App& make, TMakeOptions& options);
// Settles options.Format from --format and the output's extension; GIF for an
// output without one. Raises CLI::ValidationError when the two disagree, the
// extension is unknown or --effort is given for another format than WebP.
void SettleMakeFormat(TMakeOptions& options);

void DefineFramesFormat(CLI::App& frames, TFrameFileFormat& format);

} // namespace spinnaroo
