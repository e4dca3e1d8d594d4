// The design options, in a column of their own right of the live preview:
// how many elements, how thick, their ends, the direction, the colour the
// trail fades to, and the frames of a motion. At their first values the
// spinner is the one the original controls alone describe.
#include "app/Form1.h"

#include "designer/Patterns.h"

#include <QFormLayout>

namespace spinnaroo {

namespace {

// The count box's lowest value stands for "one element every rotation step".
constexpr int CountFromStep = MinElementCount - 1;

} // namespace

QWidget* TForm1::CreateDesignOptions()
{
    auto* panel = new QWidget(AdditionsPanel);
    panel->setObjectName("DesignPanel");
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 24, 12, 12);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };

    E_Count = named(new TSpinEdit(panel), "E_Count");
    E_Count->setRange(CountFromStep, MaxElementCount);
    E_Count->setSpecialValueText(tr("回転角度どおり"));
    E_Count->SetValue(DefaultSettings.Count > 0 ? DefaultSettings.Count : CountFromStep);
    E_Count->setToolTip(tr("全周の要素の数（%1〜%2）。1フレームに 360/数 度ずつ回ります。").arg(MinElementCount).arg(MaxElementCount));
    L_Count = named(new QLabel(tr("要素の数："), panel), "L_Count");
    form->addRow(L_Count, E_Count);

    E_Thickness = named(new QDoubleSpinBox(panel), "E_Thickness");
    E_Thickness->setRange(MinThickness, MaxThickness);
    E_Thickness->setDecimals(2);
    E_Thickness->setSingleStep(0.25);
    E_Thickness->setValue(DefaultSettings.Thickness);
    E_Thickness->setSuffix(tr(" 倍"));
    L_Thickness = named(new QLabel(tr("太さ："), panel), "L_Thickness");
    form->addRow(L_Thickness, E_Thickness);

    E_Caps = named(new TComboBox(panel), "E_Caps");
    // In the order of TCaps.
    E_Caps->addItems({tr("平ら"), tr("丸い")});
    E_Caps->SetItemIndex(DefaultSettings.Caps);
    L_Caps = named(new QLabel(tr("端の形："), panel), "L_Caps");
    form->addRow(L_Caps, E_Caps);

    E_Frames = named(new TSpinEdit(panel), "E_Frames");
    E_Frames->setRange(MinMotionFrames, MaxMotionFrames);
    E_Frames->SetValue(DefaultSettings.Frames);
    E_Frames->setToolTip(tr("回転しない動きの1周期のフレーム数（%1〜%2）").arg(MinMotionFrames).arg(MaxMotionFrames));
    L_Frames = named(new QLabel(tr("フレーム数："), panel), "L_Frames");
    form->addRow(L_Frames, E_Frames);

    E_FadeOwn = named(new TCheckBox(panel), "E_FadeOwn");
    E_FadeOwn->setText(tr("フェード先の色："));
    E_FadeOwn->SetChecked(DefaultSettings.Fade != clNone);
    E_Fade = named(new TColorComboBox(panel), "E_Fade");
    E_Fade->SetColorValue(DefaultSettings.Fade != clNone ? DefaultSettings.Fade : DefaultSettings.Back);
    // The check box's caption is too long for the label column: a row of its own.
    form->addRow(E_FadeOwn);
    form->addRow(QString(), E_Fade);

    E_Reverse = named(new TCheckBox(panel), "E_Reverse");
    E_Reverse->setText(tr("逆回転（反時計回り）"));
    E_Reverse->SetChecked(DefaultSettings.Reverse);
    form->addRow(E_Reverse);

    L_Count->setBuddy(E_Count);
    L_Thickness->setBuddy(E_Thickness);
    L_Caps->setBuddy(E_Caps);
    L_Frames->setBuddy(E_Frames);
    ShowDesignOptionsInUse();
    return panel;
}

void TForm1::ReadDesignOptions(TOrvoGifSettings& settings) const
{
    settings.Count = E_Count->value() == CountFromStep ? 0 : E_Count->value();
    settings.Thickness = E_Thickness->value();
    settings.Caps = static_cast<TCaps>(E_Caps->ItemIndex());
    settings.Frames = E_Frames->value();
    settings.Fade = E_FadeOwn->Checked() ? E_Fade->ColorValue() : clNone;
    settings.Reverse = E_Reverse->Checked();
}

void TForm1::ShowDesignOptionsInUse()
{
    // A rotation takes a step or a count, a motion a number of frames.
    const bool rotates = PatternOf(E_Pattern->ItemIndex()).Rotates;
    E_Count->setEnabled(rotates);
    E_Deg->setEnabled(rotates && E_Count->value() == CountFromStep);
    E_Frames->setEnabled(!rotates);
    E_Fade->setEnabled(E_FadeOwn->Checked());
}

} // namespace spinnaroo
