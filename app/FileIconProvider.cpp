#include "app/FileIconProvider.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace spinnaroo {

QIcon TNameOnlyIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return icon(Folder);
    // Everything else by its name, as the type below.
    const QMimeType mime = FMimeDatabase.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    return themed.isNull() ? icon(File) : themed;
}

QString TNameOnlyIconProvider::type(const QFileInfo& info) const
{
    // Folders, links, devices, pipes: told from the listing, never opened.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType mime = FMimeDatabase.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isDefault())
        return mime.comment();
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                            : QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(suffix);
}

} // namespace spinnaroo
