// The window in Japanese (its own texts) and in English (the translation),
// chosen from the user's languages or named on the command line; texts clear
// of the controls beside them in both.
#include "QtTestSupport.h"

#include "app/FileIconProvider.h"
#include "app/Form1.h"
#include "app/Language.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace spinnaroo {
namespace {

// As these cases show, ChooseLanguage goes by the first entry of the user's list. English comes
// only when that entry is English, with or without a region. So "ja-JP" before "en-US" gives
// Japanese, and so does "de-DE" before "en-US". A lone "C" and an empty list also fall back to
// Japanese.
TEST(LanguageTest, EnglishForAnEnglishDesktopJapaneseOtherwise)
{
    const std::vector<std::pair<QStringList, TUiLanguage>> cases{
        {{"en-US", "ja-JP"}, TUiLanguage::English}, {{"en"}, TUiLanguage::English},
        {{"en-GB"}, TUiLanguage::English},          {{"ja-JP", "en-US"}, TUiLanguage::Japanese},
        {{"de-DE", "en-US"}, TUiLanguage::Japanese}, {{"C"}, TUiLanguage::Japanese},
        {{}, TUiLanguage::Japanese}};
    // Each failure message carries the list joined with commas, such as "ja-JP,en-US", so it names
    // the input that went wrong.
    for (const auto& [languages, expected] : cases)
        EXPECT_EQ(ChooseLanguage(languages), expected) << languages.join(',').toStdString();
}

TEST(LanguageTest, CommandLineNamesJapaneseOrEnglishOnly)
{
    // Only the exact lowercase codes are accepted. Upper case ("EN"), a region ("en-US"), a full
    // name and the empty string all give std::nullopt, as the loop below checks.
    EXPECT_EQ(LanguageOfCode("ja"), TUiLanguage::Japanese);
    EXPECT_EQ(LanguageOfCode("en"), TUiLanguage::English);
    for (const char* other : {"", "EN", "de", "en-US", "japanese"})
        EXPECT_EQ(LanguageOfCode(other), std::nullopt) << other;
}

// The window built while a language is installed.
struct TFormInLanguage {
    // Translations is declared before Form, so the language is installed before the form builds
    // its texts. Members are destroyed in reverse order, so the form also goes before the language
    // is removed.
    explicit TFormInLanguage(TUiLanguage language) : Translations(language) {}
    TLanguageInstaller Translations;
    TForm1 Form;
};

// Gathers a combo box's item texts in their order, so a whole list and its order can be compared
// in one expectation.
QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

TEST(LanguageTest, EnglishTextsStandOnTheirControls)
{
    TFormInLanguage english(TUiLanguage::English);
    // Stops the test here if the English translation did not load, because every text check below
    // would then fail one by one.
    ASSERT_TRUE(english.Translations.WindowTranslated());
    const TForm1& form = english.Form;
    const std::vector<std::pair<const QLabel*, QString>> labels{
        {form.Label1, "Size:"},      {form.Label2, "Frame time:"}, {form.Label3, "Rotation:"},
        {form.Label4, "Pattern:"},   {form.Label5, "Foreground:"}, {form.Label6, "Background:"},
        {form.Label7, "pixels"},     {form.Label8, "ms"},          {form.Label9, "degrees"},
        {form.L_PreviewBack, "Preview on:"}, {form.L_PreviewScale, "Actual size"}};
    // The message names the label's objectName, so a failure shows which label had the wrong text.
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_EQ(form.E_Tran->text(), "Transparent");
    EXPECT_EQ(form.B_CreateSaveGif->text(), "Create GIF file");
    EXPECT_EQ(form.B_PreviewGif->text(), "Preview");
    // The order matters as well as the words: item indexes select patterns, so index 5 here must
    // match index 5 in the Japanese list.
    EXPECT_EQ(Items(*form.E_Pattern),
              QStringList({"Spokes", "Spokes (half)", "Dots", "Dots (half)", "Shrinking dots",
                           "Shrinking dots (half)", "Arcs", "Arcs (half)", "Ring", "Ring (half)", "Bouncing dots",
                           "Pulse", "Bars", "Growing arc"}));
    EXPECT_EQ(Items(*form.E_PreviewBack), QStringList({"Background colour", "White", "Dark", "Checkerboard"}));
    // Numbers and colour names are the same in both languages.
    EXPECT_EQ(Items(*form.E_Deg), QStringList({"30", "45", "60"}));
    // The first colour entry has a translated name, "Black", unlike the numbers in E_Deg.
    EXPECT_EQ(form.E_Fore->itemText(0), "Black");
    // In both colour lists the last item is the custom entry, shown with an ellipsis, while
    // NewColorText gives the same word without one.
    for (const TColorComboBox* box : {form.E_Fore, form.E_Back}) {
        EXPECT_EQ(box->itemText(box->count() - 1), "Custom...");
        EXPECT_EQ(box->NewColorText(), "Custom");
    }
    // The tooltip names two ranges: the window's own range and the wider range that the
    // command-line tool accepts.
    EXPECT_EQ(form.E_Size->toolTip(), "32 to 512 pixels. On the command line, spinnaroo-cli make --size takes 8 to "
                                      "4096 pixels.");
    EXPECT_EQ(form.E_MSec->toolTip(), "50 to 300 ms. On the command line, spinnaroo-cli make --msec takes 20 to "
                                      "65535 ms.");
    // The temporary folder serves as a folder that surely exists, so its type shows how folders
    // are described in this language.
    EXPECT_EQ(TNameOnlyIconProvider().type(QFileInfo(QDir::tempPath())), "Folder");
    // Filter is a string of name|pattern pairs separated by '|'. Only its tail, the last two
    // types, is checked here.
    EXPECT_TRUE(form.SaveDialog1.Filter().endsWith("|Lottie|*.json|Sprite sheet|*.html"))
        << form.SaveDialog1.Filter().toStdString();
}

TEST(LanguageTest, JapaneseIsTheWindowsOwnTextAndQtDialogsFollow)
{
    // No WindowTranslated check here, because Japanese is the window's source text and needs no
    // loaded translation.
    TFormInLanguage japanese(TUiLanguage::Japanese);
    const TForm1& form = japanese.Form;
    EXPECT_EQ(form.Label2->text(), "1フレームの秒数：");
    EXPECT_EQ(form.E_Tran->text(), "透明");
    EXPECT_EQ(form.B_CreateSaveGif->text(), "Gifファイル作成");
    // Item 5 is the half-turn variant of shrinking dots, at the same index as "Shrinking dots
    // (half)" in the English list.
    EXPECT_EQ(form.E_Pattern->itemText(5), "少しずつ小さい丸（半周）");
    EXPECT_EQ(form.L_PreviewBack->text(), "プレビューの背景：");
    EXPECT_EQ(form.L_PreviewScale->text(), "実寸");
    // No English is left in the colour lists and the ranges.
    for (const TColorComboBox* box : {form.E_Fore, form.E_Back}) {
        EXPECT_EQ(box->itemText(box->count() - 1), "カスタム...");
        EXPECT_EQ(box->NewColorText(), "カスタム");
    }
    EXPECT_EQ(form.E_Size->toolTip(), "32〜512 ピクセル。コマンドラインの spinnaroo-cli make --size は 8〜4096 ピクセル。");
    EXPECT_EQ(form.E_MSec->toolTip(), "50〜300 ミリ秒。コマンドラインの spinnaroo-cli make --msec は 20〜65535 ミリ秒。");
    // Qt's own texts (here the file dialog's) come from Qt's Japanese translation.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "名前を付けて保存");
    // The folder type follows the installed language too, as the English test shows with "Folder".
    EXPECT_EQ(TNameOnlyIconProvider().type(QFileInfo(QDir::tempPath())), "フォルダ");
}

TEST(LanguageTest, LeavingALanguageRestoresTheSourceTexts)
{
    { TLanguageInstaller english(TUiLanguage::English); }
    // The installer was built and destroyed in the block above, before this form exists. The form
    // should therefore get the Japanese source texts, and Qt's own strings should fall back to
    // English.
    TForm1 form;
    EXPECT_EQ(form.B_PreviewGif->text(), "プレビュー");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "Save As");
}

// Every widget that shows a label's neighbour: inputs, buttons and previews.
std::vector<QWidget*> Controls(QWidget& form)
{
    // Collects the widgets that a label or button must not cover.
    std::vector<QWidget*> controls;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<TGIFAnimator*>(widget) ||
                             qobject_cast<TLivePreview*>(widget);
        // Only controls that are not explicitly hidden count, so a control the user cannot see is
        // never reported as an overlap.
        if (control && !widget->isHidden())
            controls.push_back(widget);
    }
    return controls;
}

QRect InForm(QWidget& form, const QWidget& widget)
{
    // Maps the widget's top-left corner into form coordinates. This lets rectangles of widgets
    // with different parents be compared with QRect::intersects.
    return QRect(widget.mapTo(&form, QPoint(0, 0)), widget.size());
}

// Runs each layout test once per language, as set up by INSTANTIATE_TEST_SUITE_P below.
class TextLayoutTest : public ::testing::TestWithParam<TUiLanguage> {};

TEST_P(TextLayoutTest, LabelsAndCaptionsStayClearOfTheControlsBesideThem)
{
    TFormInLanguage window(GetParam());
    TForm1& form = window.Form;
    form.show(); // laid out as the user sees it
    // Measurements are taken only after the window is exposed, so sizes and positions are those of
    // the real layout rather than of the unshown widgets.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The captions left of the controls share one size, however long.
    for (QLabel* caption : {form.Label2, form.Label3, form.Label4, form.Label5, form.Label6})
        EXPECT_EQ(QFontInfo(caption->font()).pixelSize(), QFontInfo(form.Label1->font()).pixelSize())
            << caption->objectName().toStdString() << " " << caption->text().toStdString();
    // Checks every QLabel, captions and unit labels alike. Labels are not part of Controls, so two
    // labels are never compared with each other.
    for (QLabel* label : form.findChildren<QLabel*>()) {
        const QString name = label->objectName();
        // The whole text lies inside the label...
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << name.toStdString();
        // ...and the label touches no control.
        for (QWidget* control : Controls(form))
            EXPECT_FALSE(InForm(form, *label).intersects(InForm(form, *control)))
                << name.toStdString() << " overlaps " << control->objectName().toStdString() << " "
                << label->text().toStdString();
    }
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        // In a check box the caption starts after the indicator. The style's contents rectangle
        // gives that left edge, and the caption must end within the box's width.
        if (auto* box = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const int captionLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
            EXPECT_LE(captionLeft + textWidth, box->width()) << box->text().toStdString();
        } else {
            // Other buttons must be strictly wider than their text, which leaves some room for the
            // button's frame.
            EXPECT_GT(button->width(), textWidth) << button->text().toStdString();
        }
        for (QWidget* control : Controls(form)) {
            // A button is in Controls itself, so it is skipped to avoid comparing it with its own
            // rectangle.
            if (control != button) {
                EXPECT_FALSE(InForm(form, *button).intersects(InForm(form, *control)))
                    << button->objectName().toStdString() << " overlaps " << control->objectName().toStdString();
            }
        }
    }
}

// With SPINNAROO_SCREENSHOTS naming a folder, the README's pictures of the
// window in each language: a designed spinner in the live preview.
TEST_P(TextLayoutTest, ScreenshotForTheReadme)
{
    const QString folder = qEnvironmentVariable("SPINNAROO_SCREENSHOTS");
    // Without the variable the test is skipped, so normal runs write no files.
    if (folder.isEmpty())
        GTEST_SKIP() << "SPINNAROO_SCREENSHOTS names no folder";
    TFormInLanguage window(GetParam());
    TForm1& form = window.Form;
    // Settings chosen so the picture shows a designed spinner: larger size, rounded caps, its own
    // fade colour, smoothing, and the checkerboard behind the preview.
    form.E_Size->SetValue(96);
    form.E_Fore->SetColorValue(clNavy);
    form.E_Pattern->SetItemIndex(0);
    form.E_Count->setValue(10);
    form.E_Thickness->setValue(1.5);
    form.E_Caps->SetItemIndex(ckRound);
    form.E_FadeOwn->SetChecked(true);
    form.E_Fade->SetColorValue(clSkyBlue);
    form.E_Smooth->SetChecked(true);
    form.E_PreviewBack->SetItemIndex(pbCheckerboard);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Gives the preview half a second to show the new settings before the window is grabbed.
    QTest::qWait(500);
    const QString name = GetParam() == TUiLanguage::English ? "window-en.png" : "window-ja.png";
    // One picture per language. A failed save fails the test instead of leaving a missing file
    // unnoticed.
    ASSERT_TRUE(form.grab().save(QDir(folder).filePath(name)));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextLayoutTest,
                         ::testing::Values(TUiLanguage::Japanese, TUiLanguage::English),
                         [](const ::testing::TestParamInfo<TUiLanguage>& language) {
                             // Names the instances "English" and "Japanese", which then appear in
                             // the test names instead of parameter indexes.
                             return language.param == TUiLanguage::English ? "English" : "Japanese";
                         });

} // namespace
} // namespace spinnaroo
