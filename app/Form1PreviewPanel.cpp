// The panel right of the original controls: the real-size live preview with
// its background and scale, and the options added since. Everything here
// comes after the original controls in the tab order.
#include "app/Form1.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace spinnaroo {

void TForm1::CreateAdditions()
{
    AdditionsPanel = new QWidget(this);
    AdditionsPanel->setObjectName("AdditionsPanel");
    auto* columns = new QHBoxLayout(AdditionsPanel);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    auto* column = new QVBoxLayout;
    // The first row lines up with the original first row.
    column->setContentsMargins(0, 24, 12, 12);
    columns->addLayout(column, 1);

    E_Smooth = new TCheckBox(AdditionsPanel);
    E_Smooth->setObjectName("E_Smooth");
    E_Smooth->setText(tr("アンチエイリアス"));
    E_Smooth->SetChecked(DefaultSettings.Smooth);
    column->addWidget(E_Smooth);
    E_Optimize = new TCheckBox(AdditionsPanel);
    E_Optimize->setObjectName("E_Optimize");
    E_Optimize->setText(tr("ファイルサイズ最適化"));
    E_Optimize->SetChecked(DefaultSettings.Optimize);
    column->addWidget(E_Optimize);

    auto* backgroundRow = new QHBoxLayout;
    L_PreviewBack = new QLabel(tr("プレビューの背景："), AdditionsPanel);
    L_PreviewBack->setObjectName("L_PreviewBack");
    E_PreviewBack = new TComboBox(AdditionsPanel);
    E_PreviewBack->setObjectName("E_PreviewBack");
    // In the order of TPreviewBackground.
    E_PreviewBack->addItems({tr("背景色のページ"), tr("白"), tr("暗い色"), tr("市松模様")});
    E_PreviewBack->SetItemIndex(pbPageColour);
    L_PreviewBack->setBuddy(E_PreviewBack);
    backgroundRow->addWidget(L_PreviewBack);
    backgroundRow->addWidget(E_PreviewBack, 1);
    column->addLayout(backgroundRow);

    LivePreview = new TLivePreview(AdditionsPanel);
    LivePreview->setObjectName("LivePreview");
    LivePreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(LivePreview, 1);

    L_PreviewScale = new QLabel(AdditionsPanel);
    L_PreviewScale->setObjectName("L_PreviewScale");
    L_PreviewScale->setAlignment(Qt::AlignCenter);
    column->addWidget(L_PreviewScale);
    ShowPreviewScale(LivePreview->PercentOfRealSize());

    QWidget* design = CreateDesignOptions();
    design->setFixedWidth(DesignColumnWidth);
    columns->addWidget(design);

    AdditionsPanel->setGeometry(OriginalClientWidth, 0, AdditionsPanelWidth, height());
}

void TForm1::ConnectLivePreview()
{
    const auto refresh = [this] { LivePreview->ShowSettings(ControlSettings()); };
    connect(E_Size, &QSpinBox::valueChanged, this, refresh);
    connect(E_MSec, &QSpinBox::valueChanged, this, refresh);
    for (QComboBox* box : {static_cast<QComboBox*>(E_Deg), static_cast<QComboBox*>(E_Pattern),
                           static_cast<QComboBox*>(E_Fore), static_cast<QComboBox*>(E_Back)})
        connect(box, &QComboBox::currentIndexChanged, this, refresh);
    for (QCheckBox* box : {E_Tran, E_Smooth, E_FadeOwn, E_Reverse})
        connect(box, &QCheckBox::toggled, this, refresh);
    for (QSpinBox* box : {static_cast<QSpinBox*>(E_Count), static_cast<QSpinBox*>(E_Frames)})
        connect(box, &QSpinBox::valueChanged, this, refresh);
    connect(E_Thickness, &QDoubleSpinBox::valueChanged, this, refresh);
    for (QComboBox* box : {static_cast<QComboBox*>(E_Caps), static_cast<QComboBox*>(E_Fade)})
        connect(box, &QComboBox::currentIndexChanged, this, refresh);
    const auto showInUse = [this] { ShowDesignOptionsInUse(); };
    connect(E_Pattern, &QComboBox::currentIndexChanged, this, showInUse);
    connect(E_Count, &QSpinBox::valueChanged, this, showInUse);
    connect(E_FadeOwn, &QCheckBox::toggled, this, showInUse);
    connect(E_PreviewBack, &QComboBox::currentIndexChanged, this,
            [this](int index) { LivePreview->SetBackground(static_cast<TPreviewBackground>(index)); });
    connect(LivePreview, &TLivePreview::ScaleChanged, this, &TForm1::ShowPreviewScale);
    refresh();
}

void TForm1::ShowPreviewScale(int percentOfRealSize)
{
    L_PreviewScale->setText(percentOfRealSize == 100 ? tr("実寸") : tr("実寸の %1%").arg(percentOfRealSize));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The original controls keep their places; the panel takes the room left.
    AdditionsPanel->setGeometry(OriginalClientWidth, 0, std::max(0, width() - OriginalClientWidth), height());
}

} // namespace spinnaroo
