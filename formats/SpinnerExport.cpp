#include "formats/SpinnerExport.h"

#include "formats/ApngWriter.h"
#include "designer/SettingsDesigner.h"
#include "formats/SpinnerFrames.h"
#include "formats/SvgWriter.h"
#include "formats/WebpWriter.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

namespace spinnaroo {

void SaveSpinnerToStream(const TOrvoGifSettings& Settings, TOutputFormat Format, TStream& Stream)
{
    switch (Format) {
    case ofGif: {
        TSettingsDesigner designer(Settings);
        designer.CreateGif(false)->SaveToStream(Stream);
        return;
    }
    case ofApng: WriteApng(TSpinnerFrames(Settings), Stream); return;
    case ofWebp: WriteWebp(TSpinnerFrames(Settings), Stream); return;
    case ofSvg: WriteSvg(Settings, Stream); return;
    }
    throw EInvalidGraphicOperation("Unknown output format");
}

void SaveSpinner(const TOrvoGifSettings& Settings, TOutputFormat Format, const std::string& FileName)
{
    // Built before the file is touched, so a failure leaves no file behind.
    TMemoryStream bytes;
    SaveSpinnerToStream(Settings, Format, bytes);
    WriteFileSafely(FileName, [&bytes](TStream& stream) { stream.WriteBuffer(bytes.Memory(), bytes.Size()); });
}

} // namespace spinnaroo
