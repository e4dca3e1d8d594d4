#pragma once
// The window's plain input controls under the names and properties the form
// is designed with, as thin layers over Qt's widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace spinnaroo {

// A whole-number spin field; typed values outside the limits are refused by
// the field itself, so Value() is always within MinValue..MaxValue.
class TSpinEdit : public QSpinBox {
public:
    explicit TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

    int MinValue() const { return minimum(); }
    void SetMinValue(int value) { setMinimum(value); }
    int MaxValue() const { return maximum(); }
    void SetMaxValue(int value) { setMaximum(value); }
    int Increment() const { return singleStep(); }
    void SetIncrement(int value) { setSingleStep(value); }
    // The component pack hands the value out as a floating-point number.
    double Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
};

// A drop-down list (csDropDownList): the user picks an item but types nothing.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent) : QComboBox(parent) { setEditable(false); }

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int value) { setCurrentIndex(value); }
};

class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent) : QCheckBox(parent) {}

    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }
};

} // namespace spinnaroo
