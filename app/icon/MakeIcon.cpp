// spinnaroo-icon FOLDER SIZE...: draws the program's icon, a frame of our own
// shrinking-dots spinner, into FOLDER/hicolor/NxN/apps/spinnaroo.png for
// every SIZE. Each size is painted by the designer at four times its
// side and averaged down, which smooths the edges of the exact painters.
#include "designer/SpinnerDesigner.h"
#include "gif/FrameComposer.h"
#include "gif/GifImage.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <exception>

namespace {

using namespace spinnaroo;

constexpr int Oversampling = 4;

class TIconDesigner : public TSpinnerDesigner {
public:
    explicit TIconDesigner(int size) : FSize(size) {}

protected:
    void ReadSettings() override
    {
        gs.Size = FSize;
        gs.MSec = 75;
        gs.Deg = 30;
        gs.Pattern = 4; // shrinking dots, full circle
        gs.Fore = RGB(0x1F, 0x5F, 0xBF);
        gs.Back = RGB(0xC8, 0xDC, 0xF8);
        gs.Tran = true;
        DrawKeyColour();
    }

private:
    int FSize;
};

QImage DrawIcon(int size)
{
    TIconDesigner designer(size * Oversampling);
    const std::unique_ptr<TGIFImage> image = designer.CreateGif(false);
    TFrameComposer composer(*image);
    composer.ComposeFrame(0);
    const QImage frame(reinterpret_cast<const uchar*>(composer.Pixels().data()), composer.Width(),
                       composer.Height(), QImage::Format_ARGB32);
    return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: spinnaroo-icon FOLDER SIZE...\n");
        return 2;
    }
    try {
        for (int i = 2; i < argc; ++i) {
            bool valid = false;
            const int size = QString::fromLocal8Bit(argv[i]).toInt(&valid);
            if (!valid || size < 8 || size > 1024) {
                std::fprintf(stderr, "spinnaroo-icon: size '%s' is not a whole number from 8 to 1024\n", argv[i]);
                return 2;
            }
            const QString folder = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
            const QString fileName = folder + "/spinnaroo.png";
            if (!QDir().mkpath(folder) || !DrawIcon(size).save(fileName, "PNG")) {
                std::fprintf(stderr, "spinnaroo-icon: cannot write %s\n", qPrintable(fileName));
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spinnaroo-icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
