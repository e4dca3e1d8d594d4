/*
 * Turns the form's pipe-separated filter into Qt name filters and runs a non-native QFileDialog
 * with them. The default suffix follows the chosen filter: the first filter uses DefaultExt, and
 * the others use their first "*.ext" pattern. On acceptance it stores the chosen file and the
 * 1-based filter index.
 */
#include "app/SaveDialog.h"

#include "app/FileIconProvider.h"

#include <QFileDialog>

namespace spinnaroo {

namespace {

// "gif (*.gif)" -> "gif"; a filter whose first pattern is not "*.ext" gives "".
QString FirstExtension(const QString& nameFilter)
{
    // lastIndexOf finds the mask's own parenthesis even when the description has some; with no '('
    // the index is -1 and the whole string is used.
    const qsizetype open = nameFilter.lastIndexOf('(');
    const QString first = nameFilter.mid(open + 1).section(' ', 0, 0).remove(')');
    // "APNG (*.png *.apng)" gives "png", while "*.*" holds two stars and gives an empty string.
    return first.startsWith("*.") && first.count('*') == 1 ? first.mid(2) : QString();
}

} // namespace

QStringList QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    // A trailing description without a mask is dropped; "gif|*.gif|APNG|*.png;*.apng" gives "gif
    // (*.gif)" and "APNG (*.png *.apng)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters;
}

bool TSaveDialog::Execute(QWidget* owner)
{
    // Declared before the dialog, so it is destroyed after it.
    TNameOnlyIconProvider iconProvider; // outlives the dialog
    QFileDialog dialog(owner);
    dialog.setObjectName(FName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&iconProvider);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !FOverwritePrompt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = QtNameFilters(FFilter);
    dialog.setNameFilters(filters);
    const auto chooseType = [&](const QString& nameFilter) {
        const qsizetype index = filters.indexOf(nameFilter);
        // An index of 0 or below covers both the first filter and a name not in the list (-1).
        dialog.setDefaultSuffix(index <= 0 ? FDefaultExt : FirstExtension(nameFilter));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, chooseType);
    // An index outside the list leaves the dialog on its default filter.
    if (FFilterIndex >= 1 && FFilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FFilterIndex - 1]);
    // Run once by hand because filterSelected fires only when the user changes the filter.
    chooseType(dialog.selectedNameFilter());
    if (!FInitialDir.isEmpty())
        dialog.setDirectory(FInitialDir);
    dialog.selectFile(FFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FFileName = dialog.selectedFiles().constFirst();
    // Choosing the second filter stores 2.
    FFilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

} // namespace spinnaroo
