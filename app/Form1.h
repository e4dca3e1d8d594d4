#pragma once
// TForm1: the Spinnaroo window. It reads the spinner settings from its
// controls, and runs the two commands: preview inside the window and create a
// GIF file through the save dialog. Drawing and encoding live in the designer.
#include "app/ColorComboBox.h"
#include "app/GIFAnimator.h"
#include "app/SaveDialog.h"
#include "app/StandardControls.h"
#include "designer/SpinnerDesigner.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace spinnaroo {

// The rotation step box lists 30, 45 and 60 degrees.
constexpr int DegOfIndex(int itemIndex) { return itemIndex * 15 + 30; }
constexpr int DegIndex(int deg) { return (deg - 30) / 15; }

class TForm1 : public QWidget, public TSpinnerDesigner {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The controls, in tab order; the form owns them.
    TSpinEdit* E_Size;
    TSpinEdit* E_MSec;
    TComboBox* E_Deg;
    TComboBox* E_Pattern;
    TColorComboBox* E_Fore;
    TCheckBox* E_Tran;
    TColorComboBox* E_Back;
    QPushButton* B_CreateSaveGif;
    QPushButton* B_PreviewGif;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;

    TGIFAnimator* GIFAnimator1;
    TSaveDialog SaveDialog1{"SaveDialog1"};

    // The settings of the last build.
    const TOrvoGifSettings& Settings() const { return gs; }

    void B_PreviewGifClick();
    void B_CreateSaveGifClick();

protected:
    void ReadSettings() override;

private:
    void CreateControls();
    void SetTabOrder();
    void ConnectCommands();
};

} // namespace spinnaroo
