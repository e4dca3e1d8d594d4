#include "cli/CliDesigner.h"
#include "cli/Commands.h"
#include "cli/MakeNotices.h"
#include "cli/ProgressBar.h"

#include "formats/SpinnerExport.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <unistd.h>

namespace spinnaroo {

namespace {

// The whole file is built in memory first, so a failure sends nothing half-made.
void WriteToStandardOutput(TMemoryStream& bytes)
{
    TFileStream output(STDOUT_FILENO, "standard output");
    if (output.Write(bytes.Memory(), bytes.Size()) != bytes.Size())
        throw EWriteError("Cannot write to standard output. " + output.LastError());
}

void MakeGif(const TMakeOptions& options, const TConsole& console)
{
    TProgressBar progress(console.ShowsProgress(), "making frames");
    TCliDesigner designer(options, [&progress](int done, int total) { progress.Update(done, total); });
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    progress.Update(image->Count(), image->Count(), "writing the file");
    if (options.Output != StandardOutputName) {
        image->SaveToFile(options.Output);
        return;
    }
    TMemoryStream bytes;
    image->SaveToStream(bytes);
    WriteToStandardOutput(bytes);
}

// The other formats keep real alpha: no key colour is involved.
void MakeOtherFormat(const TMakeOptions& options)
{
    if (options.Output != StandardOutputName) {
        SaveSpinner(options.Settings, options.Format, options.Output);
        return;
    }
    TMemoryStream bytes;
    SaveSpinnerToStream(options.Settings, options.Format, bytes);
    WriteToStandardOutput(bytes);
}

} // namespace

void RunMake(const TMakeOptions& options, const TConsole& console)
{
    TellAboutMake(options, console);
    if (options.Format == ofGif)
        MakeGif(options, console);
    else
        MakeOtherFormat(options);
}

} // namespace spinnaroo
