#include "app/DesktopClipboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include <memory>

namespace spinnaroo {

namespace {

QByteArray ToByteArray(const HGLOBAL& data)
{
    if (data == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data->data()), static_cast<qsizetype>(data->size()));
}

HGLOBAL ToHandle(const QByteArray& bytes)
{
    return std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
}

// A BMP file image, which is what a CF_BITMAP block holds.
QByteArray BmpOfImage(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

QString MimeTypeOfFormat(TClipboardFormat format)
{
    const std::string name = ClipboardFormatName(format);
    if (name.empty())
        return {};
    // The naming Qt uses for formats registered by name on the Windows clipboard.
    return QString("application/x-qt-windows-mime;value=\"%1\"").arg(QString::fromStdString(name));
}

bool TDesktopClipboard::HasFormat(TClipboardFormat format)
{
    const QMimeData* mime = FClipboard.mimeData();
    if (mime == nullptr)
        return false;
    if (format == CF_BITMAP)
        return mime->hasImage();
    const QString type = MimeTypeOfFormat(format);
    return !type.isEmpty() && mime->hasFormat(type);
}

HGLOBAL TDesktopClipboard::GetAsHandle(TClipboardFormat format)
{
    if (!HasFormat(format))
        return nullptr;
    const QMimeData* mime = FClipboard.mimeData();
    if (format == CF_BITMAP)
        return ToHandle(BmpOfImage(qvariant_cast<QImage>(mime->imageData())));
    return ToHandle(mime->data(MimeTypeOfFormat(format)));
}

void TDesktopClipboard::SetAsHandle(TClipboardFormat format, HGLOBAL data)
{
    const QString type = MimeTypeOfFormat(format);
    if (format != CF_BITMAP && type.isEmpty())
        return; // a number nobody registered has no name to travel under
    // The desktop clipboard takes whole sets of formats: carry the others over.
    auto next = std::make_unique<QMimeData>();
    if (const QMimeData* current = FClipboard.mimeData()) {
        for (const QString& existing : current->formats())
            next->setData(existing, current->data(existing));
        if (current->hasImage())
            next->setImageData(current->imageData());
    }
    if (format == CF_BITMAP)
        next->setImageData(QImage::fromData(ToByteArray(data), "BMP"));
    else
        next->setData(type, ToByteArray(data));
    FClipboard.setMimeData(next.release());
}

void TDesktopClipboard::Clear()
{
    FClipboard.clear();
}

} // namespace spinnaroo
