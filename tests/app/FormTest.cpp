// The Spinnaroo window driven as a user drives it: its controls, the preview
// and the create command with the save dialog.
#include "QtTestSupport.h"

#include "app/Form1.h"
#include "support/GiflibOracle.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace spinnaroo {
namespace {

using qttest::AnswerNext;

// Opens ReadSettings to the tests.
class TTestForm : public TForm1 {
public:
    using TForm1::ReadSettings;
};

// Reads the whole file as raw bytes through the stream buffer, so nothing is skipped or
// translated; a file that cannot be opened gives an empty vector, which later size and signature
// checks then reject.
std::vector<uint8_t> ReadFile(const QString& fileName)
{
    // QFile::encodeName turns the Qt path into the file system's 8-bit encoding, so paths with
    // non-ASCII characters reach std::ifstream in the form the platform expects.
    std::ifstream file(QFile::encodeName(fileName).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Types `fileName` into the save dialog and confirms it.
void SaveAs(const QString& fileName)
{
    // Registers the answer before the click that opens the modal dialog named SaveDialog1; the
    // handler runs once that dialog appears, so SaveAs must always come before the click on the
    // create button.
    AnswerNext<QFileDialog>(
        [fileName](QFileDialog& dialog) {
            // The dialog fills its file list in the background; typing before the listing ends
            // could be undone when the list arrives.
            qttest::WaitUntilListed(dialog);
            // Relies on Qt's own widget dialog, whose file name field is the child named
            // fileNameEdit.
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
            // Going through accept, not setting a result directly, lets the dialog add the default
            // extension and raise its overwrite question, which the existing-file test depends on.
            QMetaObject::invokeMethod(&dialog, "accept"); // as the Save button does
        },
        "SaveDialog1");
}

// Each test gets a fresh temporary folder and a fresh window; members are destroyed in reverse
// order, so the form goes before the folder is deleted.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder, and every path below is built inside it, so
        // the test stops here instead.
        ASSERT_TRUE(folder.isValid());
        // A dialog without a folder saves relative to the working folder.
        previousFolder = QDir::currentPath();
        // Relative names typed into the save dialog, such as the one in the cancel test, then land
        // inside the temporary folder.
        QDir::setCurrent(folder.path());
    }

    // Restores the working folder so later tests do not run inside a folder that is about to be
    // deleted.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Absolute path of `name` inside this test's temporary folder.
    QString InFolder(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    QString previousFolder;
    // Built in each fixture's constructor, so every test starts from the control defaults.
    TTestForm form;
};

TEST_F(FormTest, WindowHasItsCaptionSizeAndFont)
{
    EXPECT_EQ(form.windowTitle(), "Spinnaroo");
    // The original 594 x 366 client area, with the panel of additions on its right.
    EXPECT_EQ(form.size(), QSize(594 + TForm1::AdditionsPanelWidth, 366));
    // The additions panel starts exactly at x 594, right where the 594 pixel wide client area
    // ends.
    EXPECT_EQ(form.AdditionsPanel->geometry().topLeft(), QPoint(594, 0));
    // Unequal minimum and maximum sizes mean the user can resize the window.
    EXPECT_NE(form.minimumSize(), form.maximumSize()); // sizeable
    EXPECT_EQ(form.font().family(), "Tahoma");
    EXPECT_EQ(form.font().pixelSize(), 16);
}

TEST_F(FormTest, WindowCarriesTheIconOurDesignerDrew)
{
    const QIcon icon = form.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
    // A ring of dots: open in the middle, the leading dot in strong blue at the top.
    const QImage picture = icon.pixmap(QSize(256, 256)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(256, 256));
    // The centre pixel at 128,128 must be fully transparent, the open middle of the ring.
    EXPECT_EQ(qAlpha(picture.pixel(128, 128)), 0);
    // Counts fully opaque pixels across all 65536 pixels of the 256 x 256 picture.
    int opaque = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            opaque += qAlpha(picture.pixel(x, y)) == 255;
    // Between 3276 (one twentieth) and 32768 (one half) opaque pixels: enough to be a visible
    // ring, too few to be a filled disc.
    EXPECT_GT(opaque, 256 * 256 / 20);
    EXPECT_LT(opaque, 256 * 256 / 2);
}

// Whether two boxes share a pixel.
bool Overlap(const QRect& a, const QRect& b)
{
    // QRect::intersects is true only when the boxes share at least one pixel; empty boxes never
    // count as overlapping.
    return a.intersects(b);
}

// Whether `label`'s middle lies on the row `control` spans.
bool OnTheRowOf(const QWidget* label, const QWidget* control)
{
    // QRect::bottom is top + height - 1, so a control at y 63 with height 27 spans rows 63 to 89,
    // and a label whose middle is 76 passes.
    const int middle = label->geometry().center().y();
    return middle >= control->geometry().top() && middle <= control->geometry().bottom();
}

TEST_F(FormTest, OriginalControlsStandApartInTheirAreaWithTheirLabelsBeside)
{
    form.show();
    // Geometries are only final once the window has been laid out and shown, so the checks below
    // wait for exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const std::vector<QWidget*> controls{form.E_Size, form.E_MSec,          form.E_Deg,          form.E_Pattern,
                                         form.E_Fore, form.E_Tran,          form.E_Back,         form.B_CreateSaveGif,
                                         form.B_PreviewGif, form.GIFAnimator1};
    // Name, caption, the control it names and the unit label after it, if any.
    const std::vector<std::tuple<QLabel*, QString, QString, QWidget*, QLabel*, QString>> rows{
        {form.Label1, "Label1", "サイズ：", form.E_Size, form.Label7, "ピクセル"},
        {form.Label2, "Label2", "1フレームの秒数：", form.E_MSec, form.Label8, "ミリ秒"},
        {form.Label3, "Label3", "回転角度：", form.E_Deg, form.Label9, "度ずつ"},
        {form.Label4, "Label4", "パターン：", form.E_Pattern, nullptr, ""},
        {form.Label5, "Label5", "前景色：", form.E_Fore, nullptr, ""},
        {form.Label6, "Label6", "背景色：", form.E_Tran, nullptr, ""}};
    std::vector<QWidget*> everything = controls;
    // Each label must sit to the left of its control, on the same row and out of keyboard focus;
    // each unit label must sit to its right.
    for (const auto& [label, name, caption, control, unit, unitCaption] : rows) {
        EXPECT_EQ(label->objectName(), name);
        EXPECT_EQ(label->text(), caption) << name.toStdString();
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(OnTheRowOf(label, control)) << name.toStdString();
        EXPECT_LE(label->geometry().right(), control->geometry().left()) << name.toStdString();
        everything.push_back(label);
        if (unit != nullptr) {
            EXPECT_EQ(unit->text(), unitCaption);
            EXPECT_EQ(unit->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(OnTheRowOf(unit, control)) << unitCaption.toStdString();
            EXPECT_GE(unit->geometry().left(), control->geometry().right()) << unitCaption.toStdString();
            everything.push_back(unit);
        }
    }
    // The original controls keep the original client area; the panel of additions lies beside it.
    const QRect original(0, 0, 594, 366);
    // Pairwise check over 10 controls, 6 labels and 3 unit labels: 19 widgets, so 171 pairs, each
    // pair once because j starts after i.
    for (size_t i = 0; i < everything.size(); ++i) {
        const std::string name = everything[i]->objectName().toStdString();
        EXPECT_TRUE(everything[i]->isVisible()) << name;
        // The whole box must fit inside 0,0 to 593,365, not just its corner.
        EXPECT_TRUE(original.contains(everything[i]->geometry())) << name;
        EXPECT_FALSE(Overlap(everything[i]->geometry(), form.AdditionsPanel->geometry())) << name;
        for (size_t j = i + 1; j < everything.size(); ++j)
            EXPECT_FALSE(Overlap(everything[i]->geometry(), everything[j]->geometry()))
                << name << " and " << everything[j]->objectName().toStdString();
    }
}

TEST_F(FormTest, ControlsCarryTheirNamesTextsRangesAndDefaults)
{
    EXPECT_EQ(form.E_Size->objectName(), "E_Size");
    // The size box runs from 32 to 512 in steps of 32, starting at 32.
    EXPECT_EQ(form.E_Size->MinValue(), 32);
    EXPECT_EQ(form.E_Size->MaxValue(), 512);
    EXPECT_EQ(form.E_Size->Increment(), 32);
    EXPECT_EQ(form.E_Size->Value(), 32);
    EXPECT_EQ(form.E_MSec->objectName(), "E_MSec");
    // The frame time box runs from 50 to 300 milliseconds in steps of 25, starting at 75.
    EXPECT_EQ(form.E_MSec->MinValue(), 50);
    EXPECT_EQ(form.E_MSec->MaxValue(), 300);
    EXPECT_EQ(form.E_MSec->Increment(), 25);
    EXPECT_EQ(form.E_MSec->Value(), 75);

    QStringList degrees;
    for (int i = 0; i < form.E_Deg->count(); ++i)
        degrees << form.E_Deg->itemText(i);
    // Only three rotation steps, chosen from a list that cannot be edited; the next test shows the
    // value comes from the index.
    EXPECT_EQ(degrees, QStringList({"30", "45", "60"}));
    EXPECT_EQ(form.E_Deg->ItemIndex(), 0);
    EXPECT_FALSE(form.E_Deg->isEditable());
    QStringList patterns;
    for (int i = 0; i < form.E_Pattern->count(); ++i)
        patterns << form.E_Pattern->itemText(i);
    // Fourteen patterns, indices 0 to 13; the design test picks index 13, the last one.
    EXPECT_EQ(patterns, QStringList({"線（全周）", "線（半周）", "丸（全周）", "丸（半周）", "少しずつ小さい丸",
                                     "少しずつ小さい丸（半周）", "円弧（全周）", "円弧（半周）", "円（全周）",
                                     "円（半周）", "弾む丸", "広がる円", "伸び縮みする棒", "伸び縮みする円弧"}));
    EXPECT_EQ(form.E_Pattern->ItemIndex(), 0);
    EXPECT_FALSE(form.E_Pattern->isEditable());

    EXPECT_EQ(form.E_Fore->ColorValue(), clBlack);
    EXPECT_EQ(form.E_Back->ColorValue(), clWhite);
    for (TColorComboBox* box : {form.E_Fore, form.E_Back}) {
        EXPECT_EQ(box->ColorDialogText(), "カスタム...");
        EXPECT_EQ(box->NewColorText(), "カスタム");
        // Both colour boxes share the same custom colour captions and drop-down width.
        EXPECT_EQ(box->DropDownWidth(), 185);
    }
    EXPECT_EQ(form.E_Tran->text(), "透明");
    EXPECT_TRUE(form.E_Tran->Checked());
    EXPECT_EQ(form.B_CreateSaveGif->text(), "Gifファイル作成");
    EXPECT_EQ(form.B_PreviewGif->text(), "プレビュー");

    // GIF first, then the other types.
    EXPECT_EQ(form.SaveDialog1.Filter(),
              "gif|*.gif|APNG|*.png;*.apng|WebP|*.webp|SVG|*.svg|HTML|*.html|Lottie|*.json|スプライトシート|*.html");
    // FilterIndex counts from 1, so 1 is the gif entry; picking type 1 counted from 0 later shows
    // as FilterIndex 2.
    EXPECT_EQ(form.SaveDialog1.FilterIndex(), 1);
    EXPECT_EQ(form.SaveDialog1.DefaultExt(), "gif");
    EXPECT_EQ(form.SaveDialog1.FileName(), "default.gif");
    // With this prompt on, accepting an existing name asks first, as the last test checks.
    EXPECT_TRUE(form.SaveDialog1.OverwritePrompt());
}

TEST_F(FormTest, TabWalksTheControlsInOrder)
{
    form.show();
    // Keyboard focus and Tab only work in the active window, so the test activates it and waits
    // before pressing keys.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The additions come after the original controls.
    const std::vector<QWidget*> order{form.E_Size,       form.E_MSec,          form.E_Deg,
                                      form.E_Pattern,    form.E_Fore,          form.E_Tran,
                                      form.E_Back,       form.B_CreateSaveGif, form.B_PreviewGif,
                                      form.E_Smooth,     form.E_Optimize,      form.E_PreviewBack,
                                      form.E_Count,      form.E_Thickness,     form.E_Caps,
                                      form.E_FadeOwn,    form.E_Reverse,       form.E_Size};
    form.E_Size->setFocus();
    for (size_t i = 0; i < order.size(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Compound controls hand focus to an inner child, such as a spin box's line edit, so the
        // focused widget may be a descendant of the expected one.
        EXPECT_TRUE(focused == order[i] || order[i]->isAncestorOf(focused))
            << i << ": " << focused->objectName().toStdString();
        // The key goes to whichever widget holds focus now, as it would from a real keyboard.
        QTest::keyClick(focused, Qt::Key_Tab);
    }
}

// The design options start at the values that leave the spinner as the
// original controls describe it, and each one reaches the settings.
TEST_F(FormTest, DesignOptionsReachTheSettings)
{
    const TOrvoGifSettings start = form.ControlSettings();
    // A count of 0 means the rotation step comes from E_Deg, which is what E_Count's text says.
    EXPECT_EQ(start.Count, 0);
    EXPECT_EQ(start.Thickness, 1.0);
    EXPECT_EQ(start.Caps, ckFlat);
    EXPECT_EQ(start.Frames, 12);
    EXPECT_EQ(start.Fade, clNone);
    EXPECT_FALSE(start.Reverse);
    EXPECT_EQ(form.E_Count->text(), "回転角度どおり");
    // A rotation takes a count, which stands in for the step; a motion takes frames.
    EXPECT_TRUE(form.E_Count->isEnabled());
    EXPECT_FALSE(form.E_Frames->isEnabled());
    EXPECT_FALSE(form.E_Fade->isEnabled());

    form.E_Count->setValue(9);
    form.E_Thickness->setValue(1.5);
    form.E_Caps->SetItemIndex(ckRound);
    form.E_FadeOwn->SetChecked(true);
    form.E_Fade->SetColorValue(clTeal);
    form.E_Reverse->SetChecked(true);
    // A nonzero count replaces the rotation step, so E_Deg is disabled once E_Count is 9.
    EXPECT_FALSE(form.E_Deg->isEnabled());
    // The fade colour becomes editable only after its own-colour box is ticked.
    EXPECT_TRUE(form.E_Fade->isEnabled());
    // Pattern 13 is a motion, which swaps the enabled states: frames on, count off.
    form.E_Pattern->SetItemIndex(13);
    EXPECT_FALSE(form.E_Count->isEnabled());
    EXPECT_TRUE(form.E_Frames->isEnabled());
    form.E_Frames->setValue(20);
    const TOrvoGifSettings designed = form.ControlSettings();
    EXPECT_EQ(designed.Pattern, 13);
    // The count set before switching pattern is still reported though its box is now disabled.
    EXPECT_EQ(designed.Count, 9);
    EXPECT_EQ(designed.Thickness, 1.5);
    EXPECT_EQ(designed.Caps, ckRound);
    EXPECT_EQ(designed.Frames, 20);
    EXPECT_EQ(designed.Fade, clTeal);
    EXPECT_TRUE(designed.Reverse);
}

TEST_F(FormTest, DefaultsReadBackAsSettings)
{
    // ReadSettings copies the controls into Settings(); without the call Settings() would not
    // reflect them.
    form.ReadSettings();
    const TOrvoGifSettings& gs = form.Settings();
    EXPECT_EQ(gs.Size, 32);
    EXPECT_EQ(gs.MSec, 75);
    EXPECT_EQ(gs.Deg, 30);
    EXPECT_EQ(gs.Pattern, 0);
    EXPECT_EQ(gs.Fore, clBlack);
    EXPECT_TRUE(gs.Tran);
    EXPECT_EQ(gs.Back, clWhite);
    // The transparent key colour differs from both drawing colours, so no drawn pixel is mistaken
    // for transparency.
    EXPECT_NE(gs.TranCol, gs.Fore);
    EXPECT_NE(gs.TranCol, gs.Back);
    // A zero top byte makes the key a plain RGB value rather than one of the special colour
    // values.
    EXPECT_EQ(gs.TranCol >> 24, 0u);
}

TEST_F(FormTest, ChangedControlsReadBackAsSettings)
{
    // 100 is not a multiple of the 32 step, yet it is accepted as typed.
    form.E_Size->SetValue(100); // typed: any whole number within the limits
    form.E_MSec->SetValue(300);
    form.E_Pattern->SetItemIndex(9);
    form.E_Fore->SetColorValue(clRed);
    form.E_Tran->SetChecked(false);
    form.E_Back->SetColorValue(RGB(1, 2, 3));
    form.ReadSettings();
    const TOrvoGifSettings& gs = form.Settings();
    EXPECT_EQ(gs.Size, 100);
    EXPECT_EQ(gs.MSec, 300);
    EXPECT_EQ(gs.Pattern, 9);
    EXPECT_EQ(gs.Fore, clRed);
    EXPECT_FALSE(gs.Tran);
    EXPECT_EQ(gs.Back, RGB(1, 2, 3));
}

TEST_F(FormTest, RotationStepComesFromTheItemIndexNotItsText)
{
    // Index 2 maps to 60 degrees.
    form.E_Deg->SetItemIndex(2);
    form.ReadSettings();
    EXPECT_EQ(form.Settings().Deg, 60);
    // After item 1's text becomes 99, index 1 still gives 45, so the step is looked up by index
    // and never parsed from the text.
    form.E_Deg->setItemText(1, "99");
    form.E_Deg->SetItemIndex(1);
    form.ReadSettings();
    EXPECT_EQ(form.Settings().Deg, 45);
}

TEST_F(FormTest, PreviewPlaysAt64PixelsWhateverTheSize)
{
    form.E_Size->SetValue(512);
    // Clicking preview reads the controls itself; no ReadSettings call is needed first.
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    TGIFImage& shown = form.GIFAnimator1->Image();
    ASSERT_EQ(shown.Count(), 12);
    for (int i = 0; i < shown.Count(); ++i) {
        EXPECT_EQ(shown.Frames(i)->Width(), 64);
        EXPECT_EQ(shown.Frames(i)->Height(), 64);
    }
    EXPECT_EQ(form.GIFAnimator1->Picture().size(), QSize(64, 64));
    // The size box keeps 512 while Settings().Size becomes 64: the preview overwrites the
    // settings' size, so a later read of Settings() after a preview sees 64.
    EXPECT_EQ(form.E_Size->Value(), 512);
    EXPECT_EQ(form.Settings().Size, 64);
}

TEST_F(FormTest, PreviewAnimatesWithTheTimer)
{
    form.show();
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    TGIFAnimator& animator = *form.GIFAnimator1;
    ASSERT_TRUE(animator.Playing());
    const int first = animator.CurrentFrame();
    const QImage firstPicture = animator.Picture();
    // Waits up to two seconds for the timer to change the frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animator.CurrentFrame() != first; }, 2000));
    // The frame advances by one and wraps after 12: from 11 it goes to 0.
    EXPECT_EQ(animator.CurrentFrame(), (first + 1) % 12);
    EXPECT_NE(animator.Picture(), firstPicture);
}

TEST_F(FormTest, PreviewShowsTheWindowThroughTransparentPixelsOnly)
{
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    // With transparency on, the top-left corner of the preview has alpha 0, so the window shows
    // through.
    EXPECT_EQ(qAlpha(form.GIFAnimator1->Picture().pixel(0, 0)), 0);

    form.E_Tran->SetChecked(false);
    form.E_Back->SetColorValue(clYellow);
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    // With transparency off, both corners are opaque yellow, the chosen background.
    EXPECT_EQ(form.GIFAnimator1->Picture().pixel(0, 0), qRgba(255, 255, 0, 255));
    EXPECT_EQ(form.GIFAnimator1->Picture().pixel(63, 63), qRgba(255, 255, 0, 255));
}

TEST_F(FormTest, CreateWithTheDefaultsWritesALoopingGif)
{
    // No extension typed, so the dialog's default gif extension is appended.
    SaveAs(InFolder("spinner")); // the default extension is added
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const QString saved = InFolder("spinner.gif");
    // After a save, FileName holds the full path that was written.
    EXPECT_EQ(form.SaveDialog1.FileName(), saved);
    const TGiflibImage gif = GiflibDecode(ReadFile(saved));
    EXPECT_EQ(gif.ScreenWidth, 32);
    EXPECT_EQ(gif.ScreenHeight, 32);
    // A loop count of 0 makes the GIF loop forever.
    EXPECT_EQ(gif.LoopCount, 0);
    ASSERT_EQ(gif.Frames.size(), 12u);
    for (const TGiflibFrame& frame : gif.Frames) {
        EXPECT_EQ(frame.Width, 32);
        EXPECT_EQ(frame.Height, 32);
        ASSERT_TRUE(frame.HasGraphicControl);
        // GIF delays are in hundredths of a second: 75 milliseconds is 7.5 hundredths, stored as
        // 7.
        EXPECT_EQ(frame.DelayTime, 7);
        // Disposal 2 clears each frame to the background before the next one is drawn.
        EXPECT_EQ(frame.Disposal, 2);
        EXPECT_GE(frame.TransparentIndex, 0);
        // Indices[0] is the top-left pixel, which must be the transparent index.
        EXPECT_EQ(frame.Indices[0], frame.TransparentIndex); // the corner is background
    }
    // No busy cursor is left over after the save ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Distinct colours of a decoded frame.
size_t ColourCount(const TGiflibFrame& frame)
{
    // Counts the distinct palette indices used by the frame, at most 256; an empty frame gives 0.
    return std::set<uint8_t>(frame.Indices.begin(), frame.Indices.end()).size();
}

TEST_F(FormTest, SmoothBoxGivesSmoothPreviewAndFile)
{
    // Transparency off, so the exact frames and the smooth ones are blended against the same solid
    // background.
    form.E_Tran->SetChecked(false);
    SaveAs(InFolder("exact.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const TGiflibImage exact = GiflibDecode(ReadFile(InFolder("exact.gif")));

    EXPECT_EQ(form.E_Smooth->text(), "アンチエイリアス");
    EXPECT_FALSE(form.E_Smooth->Checked());
    form.E_Smooth->SetChecked(true);
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    // Previewing with the box ticked reads Smooth into the settings.
    EXPECT_TRUE(form.Settings().Smooth);
    EXPECT_EQ(form.GIFAnimator1->Image().Count(), 12);
    SaveAs(InFolder("smooth.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const TGiflibImage smooth = GiflibDecode(ReadFile(InFolder("smooth.gif")));
    ASSERT_EQ(smooth.Frames.size(), 12u);
    EXPECT_EQ(smooth.ScreenWidth, 32);
    ASSERT_EQ(exact.Frames.size(), 12u);
    // Edges blended with the background: more shades than the exact frames have.
    for (size_t i = 0; i < smooth.Frames.size(); ++i)
        EXPECT_GT(ColourCount(smooth.Frames[i]), ColourCount(exact.Frames[i])) << i;
}

// The first save uses the defaults with optimisation off, as the reference size.
TEST_F(FormTest, OptimizeBoxSavesASmallerFileOfTheSameFrames)
{
    SaveAs(InFolder("exact.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_EQ(form.E_Optimize->text(), "ファイルサイズ最適化");
    form.E_Optimize->SetChecked(true);
    SaveAs(InFolder("optimized.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_TRUE(form.Settings().Optimize);
    const std::vector<uint8_t> exactBytes = ReadFile(InFolder("exact.gif"));
    const std::vector<uint8_t> optimizedBytes = ReadFile(InFolder("optimized.gif"));
    // The optimised file must be under half the size of the plain one while still decoding to 12
    // frames, 32 wide, looping.
    EXPECT_LT(optimizedBytes.size(), exactBytes.size() / 2);
    const TGiflibImage optimized = GiflibDecode(optimizedBytes);
    EXPECT_EQ(optimized.Frames.size(), 12u);
    EXPECT_EQ(optimized.ScreenWidth, 32);
    EXPECT_EQ(optimized.LoopCount, 0);
}

// Picks the save type `index` (from 0) as a click on it does, then saves as `fileName`.
void SaveAsType(int index, const QString& fileName)
{
    // Like SaveAs, it must be called before the click that opens the dialog.
    AnswerNext<QFileDialog>(
        [index, fileName](QFileDialog& dialog) {
            qttest::WaitUntilListed(dialog);
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            types->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, the signal of a user's choice, so both
            // signals are emitted by hand for the dialog to switch filter and extension.
            emit types->activated(index);
            emit types->textActivated(types->itemText(index));
            // The name is typed after the type is picked, so the name the dialog accepts is this
            // one.
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(fileName);
            QMetaObject::invokeMethod(&dialog, "accept");
        },
        "SaveDialog1");
}

// Occurrences of a chunk name in a file.
int Count(const std::vector<uint8_t>& bytes, const std::string& name)
{
    int count = 0;
    // Moves one byte past each match before searching again, so overlapping matches count too:
    // "aa" occurs twice in "aaa".
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), name.begin(), name.end())) != bytes.end(); ++at)
        ++count;
    return count;
}

// What the status line says after saving `fileName` as `format`.
QString SavedStatus(const QString& fileName, const QString& format)
{
    // Only the file name appears, not its folder; the size is read from disk and formatted in the
    // current locale, so this must be called after the file is written.
    return "保存しました：" + QFileInfo(fileName).fileName() + "（" + format + "、" +
           QLocale().toString(QFileInfo(fileName).size()) + " バイト）";
}

TEST_F(FormTest, EachSaveTypeWritesItsFormatWithItsExtension)
{
    // The status line stays empty until the first save.
    EXPECT_EQ(form.L_SaveStatus->text(), "");
    // The fixed 8-byte signature every PNG file begins with.
    const std::vector<uint8_t> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    SaveAsType(1, InFolder("spinner")); // APNG, its extension added
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> apng = ReadFile(InFolder("spinner.png"));
    ASSERT_GE(apng.size(), 8u);
    EXPECT_TRUE(std::equal(pngSignature.begin(), pngSignature.end(), apng.begin()));
    // One animation control chunk for the file and one frame control chunk per frame, 12 in all.
    EXPECT_EQ(Count(apng, "acTL"), 1);
    EXPECT_EQ(Count(apng, "fcTL"), 12);
    EXPECT_EQ(form.SaveDialog1.FilterIndex(), 2);
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("spinner.png"), "APNG"));
    // The tool tip carries the full path that the status line leaves out.
    EXPECT_EQ(form.L_SaveStatus->toolTip(), InFolder("spinner.png"));

    SaveAsType(2, InFolder("spinner")); // WebP
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> webp = ReadFile(InFolder("spinner.webp"));
    ASSERT_GE(webp.size(), 12u);
    // A WebP file is a RIFF container: bytes 0 to 3 read RIFF, 4 to 7 hold a size, 8 to 11 read
    // WEBP.
    EXPECT_EQ(std::string(webp.begin(), webp.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(webp.begin() + 8, webp.begin() + 12), "WEBP");
    // One ANMF chunk per animation frame.
    EXPECT_EQ(Count(webp, "ANMF"), 12);
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("spinner.webp"), "WebP"));

    SaveAsType(3, InFolder("spinner")); // SVG
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> svg = ReadFile(InFolder("spinner.svg"));
    EXPECT_EQ(Count(svg, "<svg"), 1);
    EXPECT_EQ(Count(svg, "viewBox"), 1);
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("spinner.svg"), "SVG"));

    // HTML and the sprite sheet share the .html extension, so the type index alone decides which
    // is written.
    SaveAsType(4, InFolder("spinner")); // HTML
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> html = ReadFile(InFolder("spinner.html"));
    EXPECT_EQ(Count(html, "role=\"status\""), 1);
    EXPECT_EQ(Count(html, "<svg"), 1);

    SaveAsType(5, InFolder("spinner")); // Lottie
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> lottie = ReadFile(InFolder("spinner.json"));
    EXPECT_EQ(Count(lottie, "\"layers\""), 1);
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("spinner.json"), "Lottie"));

    SaveAsType(6, InFolder("sprite")); // the sprite sheet, as one HTML file
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    const std::vector<uint8_t> sprite = ReadFile(InFolder("sprite.html"));
    EXPECT_EQ(Count(sprite, "data:image/png;base64,"), 1);
    EXPECT_EQ(Count(sprite, "@keyframes"), 1);
    // The sprite sheet's picture is embedded as a base64 data URI, so no separate PNG file is
    // written beside it.
    EXPECT_FALSE(QFile::exists(InFolder("sprite.png")));
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("sprite.html"), "スプライトシート"));

    SaveAsType(0, InFolder("spinner")); // and back to GIF
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_EQ(GiflibDecode(ReadFile(InFolder("spinner.gif"))).Frames.size(), 12u);
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("spinner.gif"), "GIF"));
}

TEST_F(FormTest, SaveDialogOpensWhereTheLastSaveWentAndForgetsTheFolderOnCancel)
{
    SaveAs(InFolder("first.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(InFolder("first.gif")));

    QString offeredFolder;
    QString offeredName;
    AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
        // Reads what the reopened dialog offers before cancelling it.
        offeredFolder = dialog.directory().absolutePath();
        offeredName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        dialog.reject();
    });
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_EQ(offeredFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(offeredName, "first.gif");
    // After a cancel, FileName keeps only the bare name, not the full path it held after the save.
    EXPECT_EQ(form.SaveDialog1.FileName(), "first.gif");

    AnswerNext<QFileDialog>([&](QFileDialog& dialog) {
        offeredName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        dialog.reject();
    });
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    // The remembered folder is cleared on cancel, yet the third dialog still offers the last name.
    EXPECT_EQ(form.SaveDialog1.InitialDir(), "");
    EXPECT_EQ(offeredName, "first.gif");
    // Neither cancel wrote anything: the folder still holds only the first save.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"first.gif"}));
}

TEST_F(FormTest, CancelledCreateWritesNothing)
{
    AnswerNext<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    // A cancelled dialog leaves FileName at its default.
    EXPECT_EQ(form.SaveDialog1.FileName(), "default.gif");
    // Hidden files are included so that no temporary or partial file is left behind either.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FormTest, SavingIntoAMissingFolderShowsTheErrorAndTheWindowCarriesOn)
{
    SaveAs(InFolder("before.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    ASSERT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("before.gif"), "GIF"));

    // The missing subfolder makes the write fail.
    const QString target = InFolder("missing/spinner.gif");
    SaveAs(target);
    QString shown;
    // Registered after SaveAs, to answer the error box that appears after the dialog.
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_TRUE(shown.contains(target)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The folder \"" + InFolder("missing") + "\" does not exist")) << shown.toStdString();
    // A failed save leaves no file behind, and the busy cursor is still restored.
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The status line no longer tells of the save before.
    EXPECT_EQ(form.L_SaveStatus->text(), "");

    // Still usable: the next save goes through.
    SaveAs(InFolder("after.gif"));
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(InFolder("after.gif")));
    EXPECT_EQ(form.L_SaveStatus->text(), SavedStatus(InFolder("after.gif"), "GIF"));
}

TEST_F(FormTest, SavingOverAnExistingFileAsksFirst)
{
    const QString target = InFolder("taken.gif");
    {
        QFile existing(target);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // Known content, so the test can show the file was left untouched.
        existing.write("keep");
    }
    bool asked = false;
    SaveAs(target);
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        asked = true;
        // No closes the question and returns to the file dialog; the answer for that dialog is
        // registered here, before it comes back, and cancels it.
        box.button(QMessageBox::No)->click(); // back to the dialog, which the user then cancels
        AnswerNext<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    });
    QTest::mouseClick(form.B_CreateSaveGif, Qt::LeftButton);
    EXPECT_TRUE(asked);
    // The file still holds exactly its four bytes.
    EXPECT_EQ(ReadFile(target), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
}

} // namespace
} // namespace spinnaroo
