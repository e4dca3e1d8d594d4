#include "cli/CliDesigner.h"
#include "cli/Commands.h"

#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace spinnaroo {

namespace {

// The whole file is built in memory first, so a failure leaves nothing half-written.
TMemoryStream GifBytes(TGIFImage& image)
{
    TMemoryStream bytes;
    image.SaveToStream(bytes);
    return bytes;
}

void WriteToStandardOutput(TGIFImage& image)
{
    TMemoryStream bytes = GifBytes(image);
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

// A device or a pipe must not be replaced by a regular file the way a safe
// save replaces an existing file.
bool IsDeviceOrPipe(const std::string& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

void WriteIntoDevice(TGIFImage& image, const std::string& fileName)
{
    TMemoryStream bytes = GifBytes(image);
    TFileStream device(fileName, fmOpenWrite);
    try {
        device.WriteBuffer(bytes.Memory(), bytes.Size());
    } catch (const EWriteError& error) {
        throw EWriteError("Cannot write to \"" + fileName + "\". " + error.Message());
    }
}

} // namespace

void RunMake(const TMakeOptions& options)
{
    TCliDesigner designer(options);
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    if (options.Output == StandardOutputName)
        WriteToStandardOutput(*image);
    else if (IsDeviceOrPipe(options.Output))
        WriteIntoDevice(*image, options.Output);
    else
        image->SaveToFile(options.Output);
}

} // namespace spinnaroo
