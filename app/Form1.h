#pragma once
// TForm1: the Spinnaroo window. It reads the spinner settings from its
// controls, and runs the two commands: preview inside the window and create a
// file through the save dialog. Beside the original controls, one panel adds
// the real-size live preview and the newer options. Drawing and encoding live
// in the designer.
#include "app/ColorComboBox.h"
#include "app/GIFAnimator.h"
#include "app/LivePreview.h"
#include "app/SaveDialog.h"
#include "app/StandardControls.h"
#include "designer/SpinnerDesigner.h"
#include "formats/OutputFormat.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace spinnaroo {

// The rotation step box lists RotationSteps in their order.
constexpr int DegOfIndex(int itemIndex) { return RotationSteps.at(static_cast<size_t>(itemIndex)); }
constexpr int DegIndex(int deg)
{
    for (size_t index = 0; index < RotationSteps.size(); ++index)
        if (RotationSteps[index] == deg)
            return static_cast<int>(index);
    return -1;
}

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
    // Under the original controls: what the last save wrote.
    QLabel* L_SaveStatus;

    // The panel on the right, after the original controls in tab order.
    QWidget* AdditionsPanel;
    TCheckBox* E_Smooth;
    TCheckBox* E_Optimize;
    QLabel* L_PreviewBack;
    TComboBox* E_PreviewBack; // item index = TPreviewBackground
    TLivePreview* LivePreview;
    QLabel* L_PreviewScale;
    // The design options, in the panel's right-hand column.
    QLabel* L_Count;
    TSpinEdit* E_Count; // its lowest value: one element every rotation step
    QLabel* L_Thickness;
    QDoubleSpinBox* E_Thickness;
    QLabel* L_Caps;
    TComboBox* E_Caps; // item index = TCaps
    QLabel* L_Frames;
    TSpinEdit* E_Frames;
    TCheckBox* E_FadeOwn;
    TColorComboBox* E_Fade;
    TCheckBox* E_Reverse;

    // Width of the original window's client area; the panel stands right of it.
    static constexpr int OriginalClientWidth = 594;
    static constexpr int PreviewColumnWidth = 330;
    static constexpr int DesignColumnWidth = 290;
    static constexpr int AdditionsPanelWidth = PreviewColumnWidth + DesignColumnWidth;

    // The settings of the last build.
    const TOrvoGifSettings& Settings() const { return gs; }

    void B_PreviewGifClick();
    void B_CreateSaveGifClick();

    // The settings the controls show now, without a key colour.
    TOrvoGifSettings ControlSettings() const;

protected:
    void ReadSettings() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The item text of a pattern of the pattern table, in the window's language.
    QString PatternCaption(std::string_view name) const;
    void CreateControls();
    void ShowRanges();
    void ShowSaved(const QString& fileName, TOutputFormat format);
    void CreateAdditions();
    QWidget* CreateDesignOptions();
    void ReadDesignOptions(TOrvoGifSettings& settings) const;
    // Enables the controls that the chosen pattern and options use.
    void ShowDesignOptionsInUse();
    void SetTabOrder();
    void ConnectCommands();
    void ConnectLivePreview();
    void ShowPreviewScale(int percentOfRealSize);
};

} // namespace spinnaroo
