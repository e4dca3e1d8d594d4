#pragma once
// TNameOnlyIconProvider: icons and type names for the save dialog's file
// list taken from what a directory listing says (folder or file) and from
// the file name alone. Reading a file to guess its type blocks for ever on
// some files (/proc/kmsg, a pipe without writer) and would freeze the dialog.
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace spinnaroo {

class TNameOnlyIconProvider : public QFileIconProvider {
public:
    TNameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeDatabase FMimeDatabase;
};

} // namespace spinnaroo
