#include "cli/CliDesigner.h"
#include "cli/Commands.h"

#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace spinnaroo {

namespace {

void WriteToStandardOutput(TGIFImage& image)
{
    // The whole file is built in memory first, so a failure sends nothing half-made.
    TMemoryStream bytes;
    image.SaveToStream(bytes);
    const uint8_t* next = bytes.Memory();
    int64_t left = bytes.Size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw EWriteError(std::string("Cannot write to standard output. ") + std::strerror(errno));
        next += written;
        left -= written;
    }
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
