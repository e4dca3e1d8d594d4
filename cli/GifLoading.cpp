#include "cli/GifLoading.h"

#include "gif/GifLimits.h"
#include "platform/Exceptions.h"

#include <filesystem>

namespace spinnaroo {

std::unique_ptr<TGIFImage> LoadDecodedGif(const std::string& fileName)
{
    // A folder opens for reading on Linux and would only fail later as a read error.
    if (std::filesystem::is_directory(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
    auto image = std::make_unique<TGIFImage>();
    try {
        image->LoadFromFile(fileName);
        // The reader takes an empty input for an empty image without complaint.
        if (image->Version() == gvUnknown)
            throw EInvalidGraphic("the file is empty");
        // Every decoded raster stays in memory: a small file must not claim gigabytes.
        int64_t totalPixels = 0;
        for (int i = 0; i < image->Count(); ++i) {
            const TPoint size = image->Frames(i)->Item().FSize;
            totalPixels += int64_t{size.X} * size.Y;
        }
        CheckDecodedPixels(totalPixels);
        // Damage in the image data shows only while decoding.
        image->DecodeAllFrames();
    } catch (const EFOpenError&) {
        throw;
    } catch (const Exception& error) {
        throw EInvalidGraphic(fileName + ": " + error.Message());
    }
    return image;
}

} // namespace spinnaroo
