// The window's construction: every control with its place, texts, ranges and
// defaults, laid out at 96 dots per inch (Qt scales for denser screens). The
// texts are Japanese; tr() gives the translation of the language installed.
#include "app/Form1.h"

#include "app/AppIcon.h"
#include "app/ExceptionDialog.h"
#include "app/QtColor.h"
#include "app/SaveTypes.h"
#include "app/TextFitting.h"
#include "designer/Patterns.h"

#include <QFont>
#include <QPalette>

namespace spinnaroo {

namespace {

// Names the control and sets its geometry in 96-dpi pixels. It returns the control, so creation
// and assignment fit in one statement.
template <typename TControl>
TControl* Place(TControl* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

// adjustSize fits the label to its caption, so its width follows whatever text tr() gave.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The range is set before the value, so the value is checked against this range and not an earlier
// one.
void SetupSpinEdit(TSpinEdit* edit, int minValue, int maxValue, int increment, int value)
{
    edit->SetMinValue(minValue);
    edit->SetMaxValue(maxValue);
    edit->SetIncrement(increment);
    edit->SetValue(value);
}

// The stem must be set before SetColorValue, which may add a custom entry named from it.
void SetupColorBox(TColorComboBox* box, TColor color)
{
    box->SetColorDialogText(TForm1::tr("カスタム..."));
    box->SetNewColorText(TForm1::tr("カスタム"));
    box->SetDropDownWidth(185);
    box->SetColorValue(color);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Spinnaroo");
    setWindowIcon(SpinnarooIcon());
    setAttribute(Qt::WA_StyledBackground);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(ColorToRGB(clBtnFace)));
    setPalette(palette);
    // Height -16: characters 16 pixels high; fontconfig stands in when Tahoma is missing.
    QFont font("Tahoma");
    font.setPixelSize(16);
    setFont(font);
    // 594 + 330 + 290 gives a client area 1214 wide and 366 high.
    resize(OriginalClientWidth + AdditionsPanelWidth, 366);

    // The order matters: FitTextsBesideControls needs every label to exist, SetTabOrder needs the
    // panel's controls made by CreateAdditions, and signals are connected last.
    CreateControls();
    CreateAdditions();
    FitTextsBesideControls(*this);
    SetTabOrder();
    ConnectCommands();
    ConnectLivePreview();
}

void TForm1::CreateControls()
{
    E_Size = Place(new TSpinEdit(this), "E_Size", 136, 24, 185, 27);
    SetupSpinEdit(E_Size, 32, 512, 32, DefaultSettings.Size);
    E_MSec = Place(new TSpinEdit(this), "E_MSec", 136, 63, 185, 27);
    SetupSpinEdit(E_MSec, 50, 300, 25, DefaultSettings.MSec);
    // This reads the ranges of both boxes, so it must follow their setup.
    ShowRanges();

    E_Deg = Place(new TComboBox(this), "E_Deg", 136, 104, 185, 27);
    for (const int deg : RotationSteps)
        E_Deg->addItem(QString::number(deg));
    // DegIndex gives -1 when the default step is not in RotationSteps.
    E_Deg->SetItemIndex(DegIndex(DefaultSettings.Deg));
    E_Pattern = Place(new TComboBox(this), "E_Pattern", 136, 145, 185, 27);
    // Item index = pattern number.
    for (const TPatternKind& kind : PatternKinds())
        E_Pattern->addItem(PatternCaption(kind.Name));
    E_Pattern->SetItemIndex(DefaultSettings.Pattern);

    E_Fore = Place(new TColorComboBox(this), "E_Fore", 136, 189, 185, 26);
    SetupColorBox(E_Fore, DefaultSettings.Fore);
    E_Tran = Place(new TCheckBox(this), "E_Tran", 136, 227, 53, 19);
    E_Tran->setText(tr("透明"));
    E_Tran->SetChecked(DefaultSettings.Tran);
    E_Back = Place(new TColorComboBox(this), "E_Back", 136, 252, 185, 26);
    SetupColorBox(E_Back, DefaultSettings.Back);

    B_CreateSaveGif = Place(new QPushButton(tr("Gifファイル作成"), this), "B_CreateSaveGif", 360, 148, 161, 41);
    B_PreviewGif = Place(new QPushButton(tr("プレビュー"), this), "B_PreviewGif", 392, 105, 89, 26);

    Label1 = MakeLabel(this, "Label1", 8, 27, tr("サイズ："));
    Label2 = MakeLabel(this, "Label2", 8, 66, tr("1フレームの秒数："));
    Label3 = MakeLabel(this, "Label3", 8, 107, tr("回転角度："));
    Label4 = MakeLabel(this, "Label4", 8, 148, tr("パターン："));
    Label5 = MakeLabel(this, "Label5", 8, 192, tr("前景色："));
    Label6 = MakeLabel(this, "Label6", 8, 226, tr("背景色："));
    Label7 = MakeLabel(this, "Label7", 327, 27, tr("ピクセル"));
    Label8 = MakeLabel(this, "Label8", 327, 66, tr("ミリ秒"));
    Label9 = MakeLabel(this, "Label9", 327, 107, tr("度ずつ"));

    GIFAnimator1 = Place(new TGIFAnimator(this), "GIFAnimator1", 403, 26, 64, 64);
    L_SaveStatus = Place(new QLabel(this), "L_SaveStatus", 8, 330, OriginalClientWidth - 16, 24);

    // The dialog adds the .gif extension and asks before overwriting an existing file.
    SaveDialog1.SetFilter(SaveTypesFilter());
    SaveDialog1.SetDefaultExt("gif");
    SaveDialog1.SetFileName("default.gif");
    SaveDialog1.SetOverwritePrompt(true);
}

QString TForm1::PatternCaption(std::string_view name) const
{
    // The captions are found by a linear search on pattern name; the order of the list does not
    // matter.
    const std::pair<std::string_view, QString> captions[] = {
        {"spokes", tr("線（全周）")},
        {"spokes-half", tr("線（半周）")},
        {"dots", tr("丸（全周）")},
        {"dots-half", tr("丸（半周）")},
        {"shrinking", tr("少しずつ小さい丸")},
        {"shrinking-half", tr("少しずつ小さい丸（半周）")},
        {"arcs", tr("円弧（全周）")},
        {"arcs-half", tr("円弧（半周）")},
        {"ring", tr("円（全周）")},
        {"ring-half", tr("円（半周）")},
        {"bounce", tr("弾む丸")},
        {"pulse", tr("広がる円")},
        {"bars", tr("伸び縮みする棒")},
        {"grow-arc", tr("伸び縮みする円弧")},
    };
    for (const auto& [patternName, caption] : captions)
        if (patternName == name)
            return caption;
    // A pattern without a caption of its own shows its name.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void TForm1::ShowRanges()
{
    // The box refuses a typed digit that would leave its range, so it says what the range is.
    const QString sizes = tr("%1〜%2 ピクセル。コマンドラインの spinnaroo-cli make --size は %3〜%4 ピクセル。")
                              .arg(E_Size->MinValue())
                              .arg(E_Size->MaxValue())
                              .arg(MinSpinnerSize)
                              .arg(MaxSpinnerSize);
    const QString times = tr("%1〜%2 ミリ秒。コマンドラインの spinnaroo-cli make --msec は %3〜%4 ミリ秒。")
                              .arg(E_MSec->MinValue())
                              .arg(E_MSec->MaxValue())
                              .arg(MinSpinnerMSec)
                              .arg(MaxSpinnerMSec);
    E_Size->setToolTip(sizes);
    E_MSec->setToolTip(times);
}

void TForm1::SetTabOrder()
{
    QWidget* const order[] = {E_Size, E_MSec, E_Deg, E_Pattern, E_Fore, E_Tran, E_Back,
                              B_CreateSaveGif, B_PreviewGif, E_Smooth, E_Optimize, E_PreviewBack,
                              E_Count, E_Thickness, E_Caps, E_Frames, E_FadeOwn, E_Fade, E_Reverse};
    // Each control is chained to the one before it: 19 controls give 18 setTabOrder calls, and
    // focus starts on E_Size.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    order[0]->setFocus();
}

void TForm1::ConnectCommands()
{
    // Each command runs inside RunGuarded, so an exception becomes a message box instead of
    // escaping the slot.
    connect(B_PreviewGif, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { B_PreviewGifClick(); }); });
    connect(B_CreateSaveGif, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { B_CreateSaveGifClick(); }); });
}

} // namespace spinnaroo
