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
    // Qt's translations carry these words in the file dialog's context only,
    // so they are asked for there: "Folder" reads "フォルダ" in Japanese.
    const auto dialogText = [](const char* text) { return QCoreApplication::translate("QFileDialog", text); };
    // Folders, links, devices, pipes: told from the listing, never opened.
    if (info.isRoot())
        return dialogText("Drive");
    if (info.isDir())
        return dialogText("Folder");
    if (!info.isFile())
        return info.isSymLink() ? dialogText("Alias") : dialogText("Unknown");
    const QMimeType mime = FMimeDatabase.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    if (!mime.isDefault())
        return mime.comment();
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? dialogText("File") : dialogText("%1 File").arg(suffix);
}

} // namespace spinnaroo
