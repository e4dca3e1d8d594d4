#pragma once
// --format of make (gif, apng, webp, svg, lottie, html, sprite; else the
// output's extension tells), --effort and --scale,
// and of frames (png or bmp).
#include "options/MakeOptions.h"

#include <CLI/CLI.hpp>

namespace spinnaroo {

enum TFrameFileFormat { ffPng, ffBmp };

// --format, --effort and --scale.
void DefineMakeFormat(CLI::App& make, TMakeOptions& options);
// Settles options.Format from --format and the output's extension; GIF for an
// output without one. Raises CLI::ValidationError when the two disagree, the
// extension is unknown, --effort is given for another format than WebP,
// --scale for another one than a sprite sheet, or frames too large to paint.
void SettleMakeFormat(TMakeOptions& options);

void DefineFramesFormat(CLI::App& frames, TFrameFileFormat& format);

} // namespace spinnaroo
