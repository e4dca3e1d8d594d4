/*
 * Opens a GIF from a file or standard input and reads every frame once to record its damage,
 * transparency and pixel count, keeping only that small check per frame. A stream that reports no
 * position is first copied into memory so it can be rewound. ForEachFrame and WarnOfDamage later
 * rewind the same stream and rely on the frame count that first pass found.
 */
#include "cli/GifLoading.h"

#include "cli/Console.h"
#include "cli/ErrorText.h"
#include "cli/GifDamageText.h"
#include "gif/ForwardGifInput.h"
#include "gif/FrameByFrameReader.h"
#include "gif/GifFormat.h"
#include "gif/GifLimits.h"
#include "platform/Exceptions.h"

#include <algorithm>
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
    // The position goes back to 0 whether or not the read succeeded, so the reader that follows
    // starts at the signature; a file shorter than the signature simply compares false.
    stream.SetPosition(0);
    return gif;
}

// Progress in thousandths: 250 of 1000 bytes gives 250. A total of zero or less gives 0 instead of
// dividing by zero.
int PerMille(int64_t done, int64_t total) { return total > 0 ? static_cast<int>(done * 1000 / total) : 0; }

} // namespace

TCheckedGif::TCheckedGif(const std::string& fileName, const std::function<void(int, int)>& progress)
    : FFileName(fileName)
{
    const bool standardInput = fileName == StandardInputName;
    // A folder opens for reading on Linux and would only fail later as a read error.
    if (!standardInput && std::filesystem::is_directory(fileName))
        throw EFOpenError("Cannot open file \"" + fileName + "\". Is a directory");
    FFile = standardInput ? std::make_unique<TFileStream>(STDIN_FILENO, StandardInputTitle)
                          : std::make_unique<TFileStream>(fileName, fmOpenRead);
    // A negative position marks a stream that cannot seek, such as a pipe; its GIF is copied to
    // memory so that Rewound can go back to the start.
    if (FFile->Position() < 0) {
        FPiped = std::make_unique<TMemoryStream>();
        CopyForwardGif(*FFile, *FPiped);
    }
    TStream& stream = Rewound();
    // Checked before reading so that a later failure can be called "not a GIF file" only when the
    // signature is wrong.
    const bool gifSignature = StartsWithGifSignature(stream);
    // With this setting, damage is recorded on the image and frames instead of ending the read, so
    // reading goes as far as the data does.
    FImage.SetDamageHandling(dhKeepWhatIsRead);
    try {
        TFrameByFrameReader reader(FImage, stream);
        // The reader takes an empty input for an empty image without complaint.
        if (FImage.Version() == gvUnknown)
            throw EInvalidGraphic("the file is empty");
        while (TGIFFrame* frame = reader.NextFrame()) {
            // The screen size is taken only once a frame has been read, so a file without frames
            // keeps 0 x 0.
            if (FFrames.empty())
                FScreen = TPoint{FImage.ScreenWidth(), FImage.ScreenHeight()};
            // Damage in the image data shows only while decoding; no raster is kept.
            frame->CheckImageData();
            FFrames.push_back(TFrameCheck{frame->Damage(), frame->Corrupted(), frame->TransparentColor() != clNone});
            // Widened to 64 bits before multiplying, so that even a 65535 x 65535 frame cannot
            // overflow int.
            FTotalPixels += int64_t{frame->Width()} * frame->Height();
            if (progress)
                progress(PerMille(reader.BytesRead(), reader.BytesReadable()), 1000);
        }
    } catch (const Exception& error) {
        // Any Exception from reading is rethrown as EInvalidGraphic naming the input.
        throw EInvalidGraphic(InputTitle(fileName) + ": " + (gifSignature ? "" : "not a GIF file: ") + ErrorText(error));
    }
}

TCheckedGif::~TCheckedGif() = default;

TStream& TCheckedGif::Rewound()
{
    TStream& stream = FPiped ? static_cast<TStream&>(*FPiped) : *FFile;
    stream.SetPosition(0);
    return stream;
}

bool TCheckedGif::Damaged() const
{
    return FImage.Corrupted() || !FImage.StreamDamage().empty() ||
           std::any_of(FFrames.begin(), FFrames.end(), [](const TFrameCheck& frame) { return frame.Damaged(); });
}

void TCheckedGif::ForEachFrame(const std::function<void(TGIFFrame& frame, int index)>& eachFrame)
{
    TGIFImage image;
    image.SetDamageHandling(dhKeepWhatIsRead);
    TFrameByFrameReader reader(image, Rewound());
    // Reads exactly as many frames as the constructor counted, into a fresh image with the same
    // damage handling. If the stream now ends sooner, the file is taken to have changed.
    for (int index = 0; index < FrameCount(); ++index) {
        TGIFFrame* frame = reader.NextFrame();
        if (!frame)
            throw EReadError(InputTitle(FFileName) + ": the file changed while it was read");
        eachFrame(*frame, index);
    }
}

void TCheckedGif::WarnOfDamage(const std::function<std::string(int index)>& consequence) const
{
    const std::string title = InputTitle(FFileName);
    for (const TStreamDamage& damage : FImage.StreamDamage())
        TConsole::Warning(title + ": " + StreamDamageWarning(damage));
    for (int index = 0; index < FrameCount(); ++index) {
        const TFrameCheck& frame = Frame(index);
        if (!frame.Damaged())
            continue;
        std::string reasons;
        for (const TDamageWords& words : FrameDamageWords(frame.Damage))
            reasons += (reasons.empty() ? "" : ", ") + std::string(words.Phrase);
        // A frame marked Corrupted whose flags match no table entry still gets a reason.
        if (reasons.empty())
            reasons = "its image data cannot be decoded";
        // The consequence, when given, follows the reasons after "; ".
        TConsole::Warning(title + ": frame " + std::to_string(index) + " is damaged: " + reasons +
                          (consequence ? "; " + consequence(index) : ""));
    }
}

} // namespace spinnaroo
