/*
 * A colour picker built on a combo box, where each item carries a 16-pixel swatch icon, a name and
 * its colour stored as a uint in the item data. The last item never holds a colour: choosing it
 * opens Qt's colour dialog. FLastColorIndex remembers the last real colour picked, so ColorValue
 * answers correctly while the dialog entry is current, and a cancelled dialog can go back to it.
 * Colours added by value or through the dialog are inserted just above the dialog entry and are
 * named from a stem and a running count.
 */
#include "app/ColorComboBox.h"

#include "app/QtColor.h"
#include "designer/NamedColours.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace spinnaroo {

namespace {

// The pixmap is filled with the colour and then outlined in black; drawRect(0, 0, 15, 15) reaches
// pixels 0 to 15, so the border runs along the very edge of the 16-pixel swatch.
QIcon Swatch(TColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

TColorComboBox::TColorComboBox(QWidget* parent) : QComboBox(parent), FColorDialogText("Custom..."), FNewColorText("Custom")
{
    setEditable(false);
    // Passing count() as the index appends, which keeps NamedColours in their order; the dialog
    // entry is added after them, so IsColorDialogEntry (index == count() - 1) holds from the
    // start.
    for (const TNamedColour& named : NamedColours)
        AddColorItem(named.Color, QString::fromLatin1(named.Name), count());
    addItem(FColorDialogText);
    connect(this, &QComboBox::activated, this, &TColorComboBox::ItemActivated);
    // Only real colour indices are remembered, so ColorValue and a cancelled dialog never land on
    // the dialog entry.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && !IsColorDialogEntry(index))
            FLastColorIndex = index;
    });
}

TColor TColorComboBox::ColorValue() const
{
    // This reads the remembered index, not currentIndex(), so while the dialog entry is current it
    // still returns the last colour picked.
    return static_cast<TColor>(itemData(FLastColorIndex).toUInt());
}

void TColorComboBox::SetColorValue(TColor value)
{
    // findData returns -1 when no item holds the colour, and the colour is then added as a custom
    // entry.
    const int index = findData(static_cast<uint>(value));
    setCurrentIndex(index >= 0 && !IsColorDialogEntry(index) ? index : AddCustomColor(value));
}

void TColorComboBox::SetColorDialogText(const QString& value)
{
    FColorDialogText = value;
    // count() - 1 is the dialog entry, because custom colours are always inserted above it.
    setItemText(count() - 1, value);
}

int TColorComboBox::DropDownWidth() const
{
    return view()->minimumWidth();
}

void TColorComboBox::SetDropDownWidth(int value)
{
    view()->setMinimumWidth(value);
}

void TColorComboBox::AddColorItem(TColor color, const QString& name, int index)
{
    insertItem(index, Swatch(color), name, static_cast<uint>(color));
}

int TColorComboBox::AddCustomColor(TColor color)
{
    ++FCustomColorCount;
    // With N colours plus the dialog entry, count() is N + 1, so the new item goes in at N and the
    // dialog entry moves to N + 1. With the default stem the names run "Custom1", "Custom2" and so
    // on.
    const int index = count() - 1; // just above the dialog entry
    AddColorItem(color, FNewColorText + QString::number(FCustomColorCount), index);
    return index;
}

void TColorComboBox::ItemActivated(int index)
{
    if (IsColorDialogEntry(index))
        ChooseCustomColor();
}

void TColorComboBox::ChooseCustomColor()
{
    // Activating the dialog entry has already made it current, so the dialog starts from the
    // remembered colour. A cancel restores FLastColorIndex, and an accepted colour is added as a
    // new entry even when it is already listed.
    const TColor previous = ColorValue();
    QColorDialog dialog(ToQColor(previous), this);
    dialog.setObjectName("ColorDialog");
    // Qt's own dialog, so that it looks the same everywhere and tests can answer it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        setCurrentIndex(AddCustomColor(FromQColor(dialog.selectedColor())));
    else
        setCurrentIndex(FLastColorIndex);
}

} // namespace spinnaroo
