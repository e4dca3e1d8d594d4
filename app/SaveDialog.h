#pragma once
// TSaveDialog: the file-save dialog with the settings the form gives it.
// Execute shows Qt's own (non-native) dialog, named after the component, so
// that it looks the same on every desktop and a test can find and answer it.
// Its file list never opens the files it shows.
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;

namespace spinnaroo {

class TSaveDialog {
public:
    explicit TSaveDialog(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }
    // Pairs of description and mask separated by '|': "gif|*.gif"; a mask
    // may list several patterns separated by ';'.
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& value) { FFilter = value; }
    // The type chosen, counted from 1: the one offered first, then the one
    // the user confirmed.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int value) { FFilterIndex = value; }
    // Appended to a typed name that has no extension while the first type is
    // chosen; the other types append the extension of their first pattern.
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
    int FFilterIndex = 1;
    QString FDefaultExt;
    QString FFileName;
    QString FInitialDir;
    bool FOverwritePrompt = false;
};

// Turns "desc|mask|desc|mask" into Qt's name filters "desc (mask)".
QStringList QtNameFilters(const QString& filter);

} // namespace spinnaroo
