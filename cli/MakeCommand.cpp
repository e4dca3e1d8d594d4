/*
 * Runs the make command. It prints the notes on the options and the design, then starts a progress
 * bar that follows frame making, and writes the spinner. The spinner goes to the named file
 * through SaveSpinner, or to standard output when the output is the standard output name. The
 * progress callback relabels the bar once the last frame is done, since writing the file comes
 * next.
 */
#include "cli/Commands.h"
#include "platform/HeapReuse.h"
#include "cli/MakeNotices.h"
#include "cli/ProgressBar.h"

#include "formats/SpinnerExport.h"
#include "platform/Exceptions.h"

#include <unistd.h>

namespace spinnaroo {

namespace {

// The whole file is built in memory first, so a failure sends nothing half-made.
void WriteToStandardOutput(const TMakeOptions& options, const TFrameDone& frameDone)
{
    TMemoryStream bytes;
    SaveSpinnerToStream(KeyedSettings(options), options.Format, bytes, frameDone,
                        options.WebpEffort.value_or(DefaultWebpEffort), options.Vector, options.SpriteScale.value_or(1));
    TFileStream output(STDOUT_FILENO, "standard output");
    // A short write counts as a failure and raises EWriteError with the stream's last error.
    if (output.Write(bytes.Memory(), bytes.Size()) != bytes.Size())
        throw EWriteError("Cannot write to standard output. " + output.LastError());
}

} // namespace

void RunMake(const TMakeOptions& options, const TConsole& console)
{
    // What the frames of spinners up to about 1000 px use at a time.
    constexpr long kFramesHeapBytes = 32L << 20;
    BackHeapWithHugePages(kFramesHeapBytes);
    TellAboutMake(options, console);
    TellAboutDesign(options, console);
    TProgressBar progress(console.ShowsProgress(), "making frames");
    // The lambda holds progress by reference; only the save calls below invoke it, while progress
    // still exists.
    const TFrameDone frameDone = [&progress](int done, int total) {
        progress.Update(done, total, done == total ? "writing the file" : "");
    };
    // An output name of "-" means standard output.
    if (options.Output == StandardOutputName)
        WriteToStandardOutput(options, frameDone);
    else
        SaveSpinner(KeyedSettings(options), options.Format, options.Output, frameDone,
                    options.WebpEffort.value_or(DefaultWebpEffort), options.Vector, options.SpriteScale.value_or(1));
}

} // namespace spinnaroo
