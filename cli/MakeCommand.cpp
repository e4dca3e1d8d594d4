#include "cli/CliDesigner.h"
#include "cli/Commands.h"
#include "cli/MakeNotices.h"
#include "cli/ProgressBar.h"

#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <unistd.h>

namespace spinnaroo {

namespace {

void WriteToStandardOutput(TGIFImage& image)
{
    // The whole file is built in memory first, so a failure sends nothing half-made.
    TMemoryStream bytes;
    image.SaveToStream(bytes);
    TFileStream output(STDOUT_FILENO, "standard output");
    if (output.Write(bytes.Memory(), bytes.Size()) != bytes.Size())
        throw EWriteError("Cannot write to standard output. " + output.LastError());
}

} // namespace

void RunMake(const TMakeOptions& options, const TConsole& console)
{
    TellAboutMake(options, console);
    TProgressBar progress(console.ShowsProgress(), "making frames");
    TCliDesigner designer(options, [&progress](int done, int total) { progress.Update(done, total); });
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    progress.Update(image->Count(), image->Count(), "writing the file");
    if (options.Output == StandardOutputName)
        WriteToStandardOutput(*image);
    else
        image->SaveToFile(options.Output);
}

} // namespace spinnaroo
