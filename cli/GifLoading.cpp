#include "cli/GifLoading.h"

#include "cli/Console.h"
#include "cli/ErrorText.h"
#include "cli/GifDamageText.h"
#include "gif/ForwardGifInput.h"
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

} // namespace

std::unique_ptr<TGIFImage> LoadCheckedGif(const std::string& fileName,
                                          const std::function<void(int, int)>& frameChecked)
{
    const bool standardInput = fileName == StandardInputName;
    // A folder opens for reading on Linux and would only fail later as a read error.
    if (!standardInput && std::filesystem::is_directory(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
    TFileStream file =
        standardInput ? TFileStream(STDIN_FILENO, StandardInputTitle) : TFileStream(fileName, fmOpenRead);
    // A pipe cannot go back to its start: the GIF it starts with is copied first.
    TMemoryStream piped;
    const bool pipe = file.Position() < 0;
    if (pipe) {
        CopyForwardGif(file, piped);
        piped.SetPosition(0);
    }
    TStream& stream = pipe ? static_cast<TStream&>(piped) : file;
    const bool gifSignature = StartsWithGifSignature(stream);
    auto image = std::make_unique<TGIFImage>();
    image->SetDamageHandling(dhKeepWhatIsRead);
    try {
        image->LoadFromStreamWithoutDecoding(stream);
        // The reader takes an empty input for an empty image without complaint.
        if (image->Version() == gvUnknown)
            throw EInvalidGraphic("the file is empty");
        // Damage in the image data shows only while decoding; no raster is kept.
        for (int index = 0; index < image->Count(); ++index) {
            image->Frames(index)->CheckImageData();
            if (frameChecked)
                frameChecked(index + 1, image->Count());
        }
    } catch (const Exception& error) {
        throw EInvalidGraphic(InputTitle(fileName) + ": " + (gifSignature ? "" : "not a GIF file: ") + ErrorText(error));
    }
    return image;
}

bool FrameDamaged(const TGIFFrame& frame) { return frame.Corrupted() || frame.Damage() != fdNone; }

bool ImageDamaged(const TGIFImage& image)
{
    if (image.Corrupted() || !image.StreamDamage().empty())
        return true;
    for (int index = 0; index < image.Count(); ++index)
        if (FrameDamaged(*image.Frames(index)))
            return true;
    return false;
}

void WarnOfDamage(const TGIFImage& image, const std::string& fileName,
                  const std::function<std::string(int index)>& consequence)
{
    const std::string title = InputTitle(fileName);
    for (const TStreamDamage& damage : image.StreamDamage())
        TConsole::Warning(title + ": " + StreamDamageWarning(damage));
    for (int index = 0; index < image.Count(); ++index) {
        const TGIFFrame& frame = *image.Frames(index);
        if (!FrameDamaged(frame))
            continue;
        std::string reasons;
        for (const TDamageWords& words : FrameDamageWords(frame.Damage()))
            reasons += (reasons.empty() ? "" : ", ") + std::string(words.Phrase);
        if (reasons.empty())
            reasons = "its image data cannot be decoded";
        TConsole::Warning(title + ": frame " + std::to_string(index) + " is damaged: " + reasons +
                          (consequence ? "; " + consequence(index) : ""));
    }
}

} // namespace spinnaroo
