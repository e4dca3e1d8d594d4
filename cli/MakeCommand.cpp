#include "cli/CliDesigner.h"
#include "cli/Commands.h"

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

void RunMake(const TMakeOptions& options)
{
    TCliDesigner designer(options);
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    if (options.Output == StandardOutputName)
        WriteToStandardOutput(*image);
    else
        image->SaveToFile(options.Output);
}

} // namespace spinnaroo
