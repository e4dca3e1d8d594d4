#include "cli/GifLoading.h"

#include "cli/Console.h"
#include "gif/GifFormat.h"
#include "gif/GifLimits.h"
#include "platform/Exceptions.h"

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace spinnaroo {

namespace {

bool StartsWithGifSignature(TStream& stream)
{
    char signature[kGifSignatureSize] = {};
    const bool gif = stream.Read(signature, sizeof signature) == sizeof signature &&
                     std::memcmp(signature, kGifSignature, sizeof signature) == 0;
    stream.SetPosition(0);
    return gif;
}

// Every decoded raster stays in memory: a small file must not claim gigabytes.
void CheckDecodedSize(const TGIFImage& image)
{
    int64_t totalPixels = 0;
    for (int i = 0; i < image.Count(); ++i) {
        const TPoint size = image.Frames(i)->Size();
        totalPixels += int64_t{size.X} * size.Y;
    }
    CheckDecodedPixels(totalPixels);
}

} // namespace

std::unique_ptr<TGIFImage> LoadDecodedGif(const std::string& fileName,
                                          const std::function<void(int, int)>& frameDecoded)
{
    const bool standardInput = fileName == StandardInputName;
    // A folder opens for reading on Linux and would only fail later as a read error.
    if (!standardInput && std::filesystem::is_directory(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
    TFileStream file =
        standardInput ? TFileStream(STDIN_FILENO, StandardInputTitle) : TFileStream(fileName, fmOpenRead);
    // A pipe cannot go back to its start: it is read to its end first.
    TMemoryStream piped;
    const bool pipe = file.Position() < 0;
    if (pipe) {
        piped.AppendToEnd(file, kMaxInputBytes);
        piped.SetPosition(0);
    }
    TStream& stream = pipe ? static_cast<TStream&>(piped) : file;
    const bool gifSignature = StartsWithGifSignature(stream);
    auto image = std::make_unique<TGIFImage>();
    try {
        image->LoadFromStream(stream);
        // The reader takes an empty input for an empty image without complaint.
        if (image->Version() == gvUnknown)
            throw EInvalidGraphic("the file is empty");
        CheckDecodedSize(*image);
        // Damage in the image data shows only while decoding.
        for (int index = 0; index < image->Count(); ++index) {
            image->Frames(index)->Bitmap();
            if (frameDecoded)
                frameDecoded(index + 1, image->Count());
        }
    } catch (const Exception& error) {
        throw EInvalidGraphic(InputTitle(fileName) + ": " + (gifSignature ? "" : "not a GIF file: ") + error.Message());
    }
    return image;
}

void WarnOfDamagedFrames(const TGIFImage& image, const std::string& fileName,
                         const std::function<std::string(int index)>& consequence)
{
    for (int index = 0; index < image.Count(); ++index)
        if (image.Frames(index)->Corrupted())
            TConsole::Warning(InputTitle(fileName) + ": frame " + std::to_string(index) + " is damaged; " +
                              consequence(index));
}

} // namespace spinnaroo
