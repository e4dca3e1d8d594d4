#include "gif/GifImage.h"

#include "platform/Clipboard.h"
#include "platform/PictureRegistry.h"

namespace spinnaroo {

TClipboardFormat GifClipboardFormat = 0;

namespace {

// Registers the GIF support with the platform at start-up and takes the image
// class out of the picture registry again at shutdown.
class TGifRegistrar {
public:
    TGifRegistrar()
    {
        GifClipboardFormat = RegisterClipboardFormat("Spinnaroo GIF Image");
        const TGraphicFactory factory = [] { return std::make_unique<TGIFImage>(); };
        RegisterFileFormat("gif", "CompuServe GIF Image", "TGIFImage", factory);
        RegisterClipboardGraphic(GifClipboardFormat, "TGIFImage", factory);
    }
    ~TGifRegistrar() { UnregisterGraphicClass("TGIFImage"); }
    TGifRegistrar(const TGifRegistrar&) = delete;
    TGifRegistrar& operator=(const TGifRegistrar&) = delete;
};

const TGifRegistrar registrar;

} // namespace

} // namespace spinnaroo
