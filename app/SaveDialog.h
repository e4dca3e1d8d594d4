#pragma once
// TSaveDialog: the file-save dialog with the settings the form gives it.
// Execute shows Qt's own (non-native) dialog, named after the component, so
// that it looks the same on every desktop and a test can find and answer it.
#include <QString>

#include <utility>

class QWidget;

namespace spinnaroo {

class TSaveDialog {
public:
    explicit TSaveDialog(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }
    // Pairs of description and mask separated by '|': "gif|*.gif".
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& value) { FFilter = value; }
    // Appended to a typed name that has no extension.
    const QString& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& value) { FDefaultExt = value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value) { FFileName = value; }
    // Folder the dialog opens on; empty leaves the choice to the dialog.
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& value) { FInitialDir = value; }
    bool OverwritePrompt() const { return FOverwritePrompt; }
    void SetOverwritePrompt(bool value) { FOverwritePrompt = value; }

    // Shows the dialog modal to `owner`; on confirmation FileName holds the
    // chosen path and the result is true. A cancelled dialog changes nothing.
    bool Execute(QWidget* owner);

private:
    QString FName;
    QString FFilter;
    QString FDefaultExt;
    QString FFileName;
    QString FInitialDir;
    bool FOverwritePrompt = false;
};

// Turns "desc|mask|desc|mask" into Qt's "desc (mask);;desc (mask)".
QString QtNameFilters(const QString& filter);

} // namespace spinnaroo
