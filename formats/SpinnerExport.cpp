/*
 * Routes a spinner save to the writer of its output format. GIF goes through a designer that
 * reports each frame. APNG and WebP take frames made on demand, and the vector, Lottie and sprite
 * writers work from the settings. SaveSpinner builds the whole output in memory and writes the
 * file only afterwards. A sprite sheet named .css is the exception: it writes its own pair of
 * files.
 */
#include "formats/SpinnerExport.h"

#include "designer/SettingsDesigner.h"
#include "formats/ApngWriter.h"
#include "formats/HtmlWriter.h"
#include "formats/LottieWriter.h"
#include "formats/SpinnerFrames.h"
#include "formats/SpriteWriter.h"
#include "formats/SvgWriter.h"
#include "formats/WebpWriter.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"
#include "platform/FileSaving.h"
#include "platform/SameText.h"

namespace spinnaroo {

namespace {

// Builds the GIF of the given settings, telling of every frame made. The
// frames are only written out, so none keeps its decoded raster.
class TSavingDesigner : public TSettingsDesigner {
public:
    TSavingDesigner(const TOrvoGifSettings& Settings, const TFrameDone& FrameDone)
        : TSettingsDesigner(Settings), FFrameDone(FrameDone)
    {
        FKeepFrameRasters = false;
    }

protected:
    void FrameDone(int Done, int Total) override
    {
        if (FFrameDone)
            FFrameDone(Done, Total);
    }

private:
    // This is a reference, so the designer must not outlive the TFrameDone it was given. That
    // holds because it is only ever a temporary inside SaveSpinnerToStream.
    const TFrameDone& FFrameDone;
};

} // namespace

void SaveSpinnerToStream(const TOrvoGifSettings& Settings, TOutputFormat Format, TStream& Stream,
                         const TFrameDone& FrameDone, int WebpEffort, const TVectorOptions& Vector, int SpriteScale)
{
    // The refusal comes before the switch, so no frames are painted for a combination that cannot
    // be written.
    if (Vector.CurrentColour && !IsVectorFormat(Format))
        throw EInvalidGraphicOperation(std::string("A ") + OutputFormatName(Format) +
                                       " file needs a colour: only SVG and HTML can take the colour of the page");
    switch (Format) {
    case ofGif: TSavingDesigner(Settings, FrameDone).CreateGif(false)->SaveToStream(Stream); return;
    case ofApng: WriteApng(TSpinnerFrames(Settings), Stream); return;
    case ofWebp: WriteWebp(TSpinnerFrames(Settings), Stream, WebpEffort); return;
    case ofSvg: WriteSvg(Settings, Vector, Stream); return;
    case ofLottie: WriteLottie(Settings, Stream); return;
    case ofHtml: WriteHtml(Settings, Vector, Stream); return;
    case ofSprite: WriteSpriteHtml(Settings, SpriteScale, Stream); return;
    }
    // This is reached only for a value outside the listed enumerators, since every case returns.
    throw EInvalidGraphicOperation("Unknown output format");
}

void SaveSpinner(const TOrvoGifSettings& Settings, TOutputFormat Format, const std::string& FileName,
                 const TFrameDone& FrameDone, int WebpEffort, const TVectorOptions& Vector, int SpriteScale)
{
    // The extension is compared without regard to case, so NAME.CSS also takes the two-file path,
    // writing NAME.png beside it.
    if (Format == ofSprite && SameText(FileNameExtension(FileName), SpriteCssExtension)) {
        SaveSpriteSheetFiles(Settings, SpriteScale, FileName);
        return;
    }
    // Built before the file is touched, so a failure leaves no file behind.
    TMemoryStream bytes;
    SaveSpinnerToStream(Settings, Format, bytes, FrameDone, WebpEffort, Vector, SpriteScale);
    WriteFileSafely(FileName, [&bytes](TStream& stream) { stream.WriteBuffer(bytes.Memory(), bytes.Size()); });
}

} // namespace spinnaroo
