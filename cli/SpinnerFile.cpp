/*
 * Writes the spinner that make's options describe. GIF goes through TCliDesigner, which reports
 * frames to frameDone, and other formats go straight to SaveSpinnerToStream. SaveMadeSpinner
 * builds either one in memory before WriteFileSafely touches the file.
 */
#include "cli/SpinnerFile.h"

#include "cli/CliDesigner.h"
#include "formats/SpinnerExport.h"
#include "gif/GifImage.h"
#include "platform/FileSaving.h"

namespace spinnaroo {

void WriteMadeSpinner(const TMakeOptions& options, TStream& stream, const TFrameDone& frameDone)
{
    if (options.Format != ofGif) {
        // frameDone is not passed here, so non-GIF formats report no progress.
        SaveSpinnerToStream(options.Settings, options.Format, stream);
        return;
    }
    TCliDesigner designer(options, frameDone);
    designer.CreateGif(false)->SaveToStream(stream);
}

void SaveMadeSpinner(const TMakeOptions& options, const std::string& fileName, const TFrameDone& frameDone)
{
    // Built before the file is touched, so a failure leaves no file behind.
    TMemoryStream bytes;
    WriteMadeSpinner(options, bytes, frameDone);
    WriteFileSafely(fileName, [&bytes](TStream& stream) { stream.WriteBuffer(bytes.Memory(), bytes.Size()); });
}

} // namespace spinnaroo
