// The reusable pieces under the window: colour boxes, the style, the error
// dialog and the desktop clipboard.
#include "QtTestSupport.h"

#include "app/ColorComboBox.h"
#include "app/DesktopClipboard.h"
#include "app/ExceptionDialog.h"
#include "app/GIFAnimator.h"
#include "app/StyleManager.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "support/RasterBuilders.h"

#include <QClipboard>
#include <QColorDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

using qttest::AnswerNext;

class ControlsTest : public ::testing::Test {};

TEST_F(ControlsTest, ColorBoxListsTheStandardColoursInOrderThenTheDialogEntry)
{
    // Twenty listed colours, the sixteen standard ones and then four more, in the order the box
    // must show them; the dialog entry follows at index 20.
    const std::vector<std::pair<QString, TColor>> expected{
        {"Black", RGB(0, 0, 0)},          {"Maroon", RGB(128, 0, 0)},       {"Green", RGB(0, 128, 0)},
        {"Olive", RGB(128, 128, 0)},      {"Navy", RGB(0, 0, 128)},         {"Purple", RGB(128, 0, 128)},
        {"Teal", RGB(0, 128, 128)},       {"Gray", RGB(128, 128, 128)},     {"Silver", RGB(192, 192, 192)},
        {"Red", RGB(255, 0, 0)},          {"Lime", RGB(0, 255, 0)},         {"Yellow", RGB(255, 255, 0)},
        {"Blue", RGB(0, 0, 255)},         {"Fuchsia", RGB(255, 0, 255)},    {"Aqua", RGB(0, 255, 255)},
        {"White", RGB(255, 255, 255)},    {"MoneyGreen", RGB(192, 220, 192)}, {"SkyBlue", RGB(166, 202, 240)},
        {"Cream", RGB(255, 251, 240)},    {"MedGray", RGB(160, 160, 164)}};
    TColorComboBox box(nullptr);
    ASSERT_EQ(box.count(), 21);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(box.itemText(i), expected[i].first) << i;
        EXPECT_EQ(box.itemData(i).toUInt(), expected[i].second) << i;
        // Each listed colour carries a non-empty swatch icon.
        EXPECT_FALSE(box.itemIcon(i).isNull()) << i;
    }
    EXPECT_EQ(box.itemText(20), "Custom...");
}

TEST_F(ControlsTest, ColorBoxSelectsListedColoursAndAddsOthers)
{
    TColorComboBox box(nullptr);
    box.SetColorValue(clWhite);
    EXPECT_EQ(box.ColorValue(), clWhite);
    EXPECT_EQ(box.currentText(), "White");
    // A colour not in the list is inserted as "Custom1" just before the dialog entry, which moves
    // from index 20 to 21.
    box.SetColorValue(RGB(1, 2, 3));
    EXPECT_EQ(box.ColorValue(), RGB(1, 2, 3));
    EXPECT_EQ(box.count(), 22);
    EXPECT_EQ(box.itemText(20), "Custom1");
    EXPECT_EQ(box.itemText(21), "Custom...");
}

TEST_F(ControlsTest, ConfirmedCustomColourIsAddedAndBecomesTheValue)
{
    TColorComboBox box(nullptr);
    box.SetColorValue(clNavy);
    QColor offered;
    // Answers the colour dialog the box opens: it records the colour the dialog was preset to,
    // then confirms 10, 20, 30.
    AnswerNext<QColorDialog>([&](QColorDialog& dialog) {
        offered = dialog.currentColor();
        dialog.setCurrentColor(QColor(10, 20, 30));
        dialog.accept();
    });
    // Qt emits activated only on user interaction, so the test selects the dialog entry and emits
    // the signal itself.
    box.setCurrentIndex(20);
    emit box.activated(20);
    EXPECT_EQ(offered, QColor(0, 0, 128)); // preset to the current colour
    EXPECT_EQ(box.ColorValue(), RGB(10, 20, 30));
    EXPECT_EQ(box.currentText(), "Custom1");
    EXPECT_EQ(box.count(), 22);
}

TEST_F(ControlsTest, CancelledColourDialogKeepsTheColour)
{
    TColorComboBox box(nullptr);
    box.SetColorValue(clTeal);
    // Rejecting adds no entry and returns the selection from the dialog entry to the colour held
    // before.
    AnswerNext<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    box.setCurrentIndex(20);
    emit box.activated(20);
    EXPECT_EQ(box.ColorValue(), clTeal);
    EXPECT_EQ(box.currentText(), "Teal");
    EXPECT_EQ(box.count(), 21);
}

TEST_F(ControlsTest, LunaStyleIsAppliedFromTheProgramResources)
{
    // The application's style sheet is shared by all tests. It is emptied first, so the
    // QPushButton check proves the style was loaded, and emptied again afterwards.
    qApp->setStyleSheet({});
    EXPECT_TRUE(TStyleManager::TrySetStyle("Luna"));
    EXPECT_EQ(TStyleManager::ActiveStyleName(), "Luna");
    EXPECT_TRUE(qApp->styleSheet().contains("QPushButton"));
    qApp->setStyleSheet({});
}

TEST_F(ControlsTest, MissingStyleShowsAnErrorAndKeepsTheLook)
{
    // A known sheet, to show that a style that cannot be found leaves it untouched.
    qApp->setStyleSheet("QLabel { color: red; }");
    QString shown;
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    EXPECT_FALSE(TStyleManager::TrySetStyle("Aero"));
    EXPECT_TRUE(shown.contains("Aero")) << shown.toStdString();
    EXPECT_EQ(qApp->styleSheet(), "QLabel { color: red; }");
    EXPECT_FALSE(TStyleManager::TrySetStyle("Aero", false)); // no dialog to answer
    qApp->setStyleSheet({});
}

TEST_F(ControlsTest, EscapedErrorIsShownWithItsTextAndAbortIsSilent)
{
    QString shown;
    AnswerNext<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    // RunGuarded shows the escaped exception's message word for word.
    RunGuarded(nullptr, [] { throw EFOpenError("Cannot create file \"x.gif\". Permission denied"); });
    EXPECT_EQ(shown, "Cannot create file \"x.gif\". Permission denied");

    bool ran = false;
    // EAbort still lets the action run but brings up no message box.
    RunGuarded(nullptr, [&] {
        ran = true;
        throw EAbort();
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(qttest::FindShown<QMessageBox>(), nullptr);
}

TEST_F(ControlsTest, DesktopClipboardCarriesRegisteredFormatsSideBySide)
{
    TDesktopClipboard clipboard(*QApplication::clipboard());
    clipboard.Clear();
    const TClipboardFormat format = RegisterClipboardFormat("Spinnaroo GIF Image");
    // A newly registered format is absent after Clear, and reading it gives a null handle.
    EXPECT_FALSE(clipboard.HasFormat(format));
    EXPECT_EQ(clipboard.GetAsHandle(format), nullptr);

    const auto gif = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{4, 0, 0, 0, 'G', 'I', 'F', '8'});
    clipboard.SetAsHandle(format, gif);
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(2, 1, RGB(10, 200, 30));
    TClipboardFormat bitmapFormat = 0;
    HGLOBAL bitmapData;
    HPALETTE palette = nullptr;
    // SaveToClipboardFormat fills in the format and the data; the CF_BITMAP checks below expect
    // that format.
    bitmap.SaveToClipboardFormat(bitmapFormat, bitmapData, palette);
    clipboard.SetAsHandle(bitmapFormat, bitmapData);

    ASSERT_TRUE(clipboard.HasFormat(format));
    // Both formats are held at once: setting the bitmap did not drop the registered bytes.
    EXPECT_EQ(*clipboard.GetAsHandle(format), *gif);
    ASSERT_TRUE(clipboard.HasFormat(CF_BITMAP));
    TBitmap pasted;
    pasted.LoadFromClipboardFormat(CF_BITMAP, clipboard.GetAsHandle(CF_BITMAP), nullptr);
    ASSERT_EQ(pasted.Width(), 3);
    ASSERT_EQ(pasted.Height(), 2);
    EXPECT_EQ(pasted.Pixel(2, 1), RGB(10, 200, 30));
    // Only pixel (2, 1) was set, so an untouched pixel reads back black.
    EXPECT_EQ(pasted.Pixel(0, 0), clBlack);

    clipboard.Clear();
    // Clear drops every format, the registered one and the bitmap alike.
    EXPECT_FALSE(clipboard.HasFormat(format));
    EXPECT_FALSE(clipboard.HasFormat(CF_BITMAP));
}

// An image of `count` frames of 8 x 8 in the given colours, each shown `interval` ms.
void FillImage(TGIFImage& image, const std::vector<TColor>& colors, uint16_t interval)
{
    for (TColor color : colors) {
        image.AddFrame(test::FilledBitmap(8, 8, color).get());
        // Count() - 1 is the frame just added, so each frame gets its own interval.
        image.Frames(image.Count() - 1)->SetAnimateInterval(interval);
    }
}

TEST_F(ControlsTest, AnimatorStartsAtTheImagesCurrentFrameAndWraps)
{
    TGIFAnimator animator(nullptr);
    // With no image yet, -1 stands for no frame.
    EXPECT_EQ(animator.CurrentFrame(), -1);
    TGIFImage image;
    FillImage(image, {clRed, clLime, clBlue}, 10);
    animator.Image().Assign(&image); // the copy's current frame is the last one added
    EXPECT_EQ(animator.CurrentFrame(), 2);
    // Blue, the last colour added, shows first.
    EXPECT_EQ(animator.Picture().pixel(4, 4), qRgb(0, 0, 255));
    ASSERT_TRUE(animator.Playing());
    // Playing on from frame 2 wraps back to frame 0, given up to a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animator.CurrentFrame() == 0; }, 1000));
    EXPECT_EQ(animator.Picture().pixel(4, 4), qRgb(255, 0, 0));
}

TEST_F(ControlsTest, AnimatorKeepsFrameTimesWithinItsLimits)
{
    TGIFAnimator animator(nullptr);
    TGIFImage image;
    FillImage(image, {clRed, clLime}, 10);
    FillImage(image, {clBlue}, 20000);
    FillImage(image, {clWhite}, 400);
    animator.Image().Assign(&image);
    // A 10 ms request is shown for 50 ms and 20000 ms is held to 10000 ms, while 400 ms, between
    // them, stays as given.
    EXPECT_EQ(animator.FrameInterval(0), 50);
    EXPECT_EQ(animator.FrameInterval(2), 10000);
    EXPECT_EQ(animator.FrameInterval(3), 400);
}

TEST_F(ControlsTest, AnimatorShowsASingleFrameWithoutPlaying)
{
    TGIFAnimator animator(nullptr);
    TGIFImage image;
    FillImage(image, {clYellow}, 100);
    animator.Image().Assign(&image);
    EXPECT_EQ(animator.CurrentFrame(), 0);
    // With one frame there is nothing to step through, so the animator does not play.
    EXPECT_FALSE(animator.Playing());
    EXPECT_EQ(animator.Picture().pixel(0, 0), qRgb(255, 255, 0));

    // Clearing the image resets the frame to -1 and empties the picture.
    animator.Image().Clear();
    EXPECT_EQ(animator.CurrentFrame(), -1);
    EXPECT_TRUE(animator.Picture().isNull());
}

} // namespace
} // namespace spinnaroo
