#pragma once
// The jobs of spinnaroo-cli. Failures raise spinnaroo::Exception with a
// message that names the file concerned; warnings, notes and progress go to
// the console.
#include "cli/Console.h"
#include "cli/FormatOptions.h"
#include "options/MakeOptions.h"

#include <iosfwd>
#include <string>

namespace spinnaroo {

// Builds the spinner through the designer and writes it to options.Output
// (a file replaced only once complete, or standard output).
void RunMake(const TMakeOptions& options, const TConsole& console);
// Writes what the GIF file holds to `out` as one JSON object.
void RunInfo(const std::string& fileName, std::ostream& out);
// What frames does with frame files an earlier run left in its folder.
enum TEarlierFrames { efRefuse, efRemove };
// Writes every frame's decoded raster to dir/frame-NNN.png (alpha where the
// frame is transparent) or dir/frame-NNN.bmp.
void RunFrames(const std::string& fileName, const std::string& dir, TFrameFileFormat format,
               TEarlierFrames earlier, const TConsole& console);
// Writes every pattern drawn with `options`, exact and smooth, to `dir` and
// dir/index.html showing them all.
void RunGallery(const TMakeOptions& options, const std::string& dir, const TConsole& console);

} // namespace spinnaroo
