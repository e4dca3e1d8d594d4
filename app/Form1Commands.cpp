// What the window does: read the settings from the controls, preview the
// spinner in the window, build it at full size and save it.
#include "app/Form1.h"

#include "app/SaveTypes.h"
#include "app/WaitCursor.h"
#include "formats/SpinnerExport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace spinnaroo {

namespace {

// The folder part of a path with its trailing separator, empty without a folder.
QString ExtractFilePath(const QString& fileName)
{
    return fileName.left(fileName.lastIndexOf('/') + 1);
}

QString ExtractFileName(const QString& fileName)
{
    return fileName.mid(fileName.lastIndexOf('/') + 1);
}

} // namespace

TOrvoGifSettings TForm1::ControlSettings() const
{
    TOrvoGifSettings settings = DefaultSettings;
    settings.Size = static_cast<int32_t>(std::trunc(E_Size->Value()));
    settings.MSec = static_cast<int32_t>(std::trunc(E_MSec->Value()));
    // The index decides, not the item text.
    settings.Deg = DegOfIndex(E_Deg->ItemIndex());
    settings.Pattern = E_Pattern->ItemIndex();
    settings.Fore = E_Fore->ColorValue();
    settings.Tran = E_Tran->Checked();
    settings.Back = E_Back->ColorValue();
    settings.Smooth = E_Smooth->Checked();
    settings.Optimize = E_Optimize->Checked();
    ReadDesignOptions(settings);
    return settings;
}

void TForm1::ReadSettings()
{
    gs = ControlSettings();
    DrawKeyColour();
}

void TForm1::B_PreviewGifClick()
{
    const std::unique_ptr<TGIFImage> image = CreateGif(true);
    GIFAnimator1->Image().Assign(image.get());
}

void TForm1::B_CreateSaveGifClick()
{
    // The dialog opens where the last save went; after a cancel only the name is left.
    const QString lastFileName = SaveDialog1.FileName();
    SaveDialog1.SetInitialDir(ExtractFilePath(lastFileName));
    SaveDialog1.SetFileName(ExtractFileName(lastFileName));
    if (!SaveDialog1.Execute(this))
        return;
    // Cleared first: a save that fails must not leave the last one's news standing.
    L_SaveStatus->clear();
    L_SaveStatus->setToolTip(QString());
    const std::string fileName = QFile::encodeName(SaveDialog1.FileName()).toStdString();
    const TOutputFormat format = SaveTypeFormat(SaveDialog1.FilterIndex());
    // Only the chosen type is built, with a fresh key colour.
    const TWaitCursor hourglass;
    ReadSettings();
    SaveSpinner(gs, format, fileName);
    ShowSaved(SaveDialog1.FileName(), format);
}

void TForm1::ShowSaved(const QString& fileName, TOutputFormat format)
{
    const QFileInfo saved(fileName);
    const QString title = SavedFormatTitle(format);
    // A pipe or a device has no size to tell.
    const QString status = saved.isFile()
                               ? tr("保存しました：%1（%2、%3 バイト）").arg(saved.fileName(), title, QLocale().toString(saved.size()))
                               : tr("保存しました：%1（%2）").arg(saved.fileName(), title);
    L_SaveStatus->setText(L_SaveStatus->fontMetrics().elidedText(status, Qt::ElideMiddle, L_SaveStatus->width()));
    L_SaveStatus->setToolTip(saved.absoluteFilePath());
}

} // namespace spinnaroo
