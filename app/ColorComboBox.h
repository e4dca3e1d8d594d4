#pragma once
// TColorComboBox: a drop-down of colour swatches with their names - the 20
// standard colours, then the colours the user added, then an entry that
// opens the colour dialog.
#include "platform/Types.h"

#include <QComboBox>
#include <QString>

namespace spinnaroo {

class TColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget* parent);

    TColor ColorValue() const;
    // Selects `value`; a colour that is not listed yet is added as a user colour.
    void SetColorValue(TColor value);

    // Text of the last entry, which opens the colour dialog.
    QString ColorDialogText() const { return FColorDialogText; }
    void SetColorDialogText(const QString& value);
    // Stem of the names given to colours added through the dialog.
    QString NewColorText() const { return FNewColorText; }
    void SetNewColorText(const QString& value) { FNewColorText = value; }
    int DropDownWidth() const;
    void SetDropDownWidth(int value);

    int CustomColorCount() const { return FCustomColorCount; }
    bool IsColorDialogEntry(int index) const { return index == count() - 1; }

private:
    void AddColorItem(TColor color, const QString& name, int index);
    int AddCustomColor(TColor color);
    void ItemActivated(int index);
    void ChooseCustomColor();

    QString FColorDialogText;
    QString FNewColorText;
    int FCustomColorCount = 0;
    int FLastColorIndex = 0;
};

} // namespace spinnaroo
