// The real-size preview: it follows the settings as they change, at their
// real size or scaled down by a whole number, over the chosen background.
#include "QtTestSupport.h"

#include "app/Form1.h"
#include "app/PreviewScale.h"

#include <QTest>

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

// Waits until the preview shows what the settings asked for last.
void WaitForPreview(const TLivePreview& preview)
{
    // The wait ends once no build is running and a frame has been chosen (CurrentFrame() is at
    // least 0). It gives up after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.Building() && preview.CurrentFrame() >= 0; }, 10000));
}

// The preview as painted, in device pixels.
QImage Painted(TLivePreview& preview)
{
    // grab() renders at the device pixel ratio. Converting to RGB32 makes every pixel opaque, so
    // pixel() can be compared directly with qRgb values.
    return preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint DevicePoint(const TLivePreview& preview, QPointF logical)
{
    const double ratio = preview.devicePixelRatioF();
    // Converts a logical point to device pixels by multiplying and then truncating. For example,
    // (1, 1) at ratio 1.5 becomes (1.5, 1.5) and then (1, 1).
    return QPoint(static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio));
}

TEST(PreviewScaleTest, RealSizeWhenItFitsElseWholeNumbersDown)
{
    struct TCase {
        int Size, Room;
        double Ratio;
        TPreviewScale Expected;
        int Percent;
    };
    // Reading of the cases: 512 in 170 at ratio 1 is halved to 256, still too big, then quartered
    // to 128, giving {1, 4} and 25%. 100 in 250 at ratio 3 would need 300 device pixels, so {2, 1}
    // gives 200, which is 2/3 of real size, or 67%. 512 in a room of 1 gives {1, 512} and rounds
    // to 0%.
    const TCase cases[]{
        {32, 300, 1, {1, 1}, 100},   {300, 300, 1, {1, 1}, 100},  {301, 300, 1, {1, 2}, 50},
        {512, 300, 1, {1, 2}, 50},   {512, 170, 1, {1, 4}, 25},   {512, 1, 1, {1, 512}, 0},
        {32, 600, 2, {2, 1}, 100},   {512, 600, 2, {1, 1}, 50},   {512, 300, 2, {1, 2}, 25},
        {100, 400, 1.5, {1, 1}, 67}, {100, 700, 3, {3, 1}, 100},  {100, 250, 3, {2, 1}, 67},
    };
    for (const TCase& c : cases) {
        const TPreviewScale scale = FitPreviewScale(c.Size, c.Room, c.Ratio);
        EXPECT_EQ(scale, c.Expected) << c.Size << " in " << c.Room << " at " << c.Ratio;
        // Whatever the scale, the frame must fit the room. A room below 1 is treated as 1,
        // matching the 512-in-1 case.
        EXPECT_LE(scale.DeviceSize(c.Size), std::max(c.Room, 1));
        EXPECT_EQ(scale.PercentOfRealSize(c.Ratio), c.Percent) << c.Size << " in " << c.Room;
    }
}

class LivePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a shown form whose preview has finished building its first
        // spinner.
        form.show(); // the panel laid out
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        WaitForPreview(preview);
    }

    TForm1 form;
    // Declared after form, so the reference is bound only once the form and its LivePreview exist.
    TLivePreview& preview = *form.LivePreview;
};

TEST_F(LivePreviewTest, StartsWithTheDefaultSpinnerAtRealSize)
{
    const TPreviewFrames& shown = preview.Shown();
    ASSERT_EQ(shown.Frames.size(), 12u);
    EXPECT_EQ(shown.Frames[0].size(), QSize(32, 32));
    EXPECT_EQ(shown.Intervals[0], 75);
    EXPECT_EQ(preview.FrameRect().size(), QSizeF(32, 32));
    // No language is installed in these tests, so the scale label shows the Japanese source text
    // for real size.
    EXPECT_EQ(form.L_PreviewScale->text(), "実寸");
}

TEST_F(LivePreviewTest, FollowsEverySettingAsItChanges)
{
    form.E_Size->SetValue(96);
    WaitForPreview(preview);
    EXPECT_EQ(preview.Shown().Frames[0].size(), QSize(96, 96));

    // Three changes followed by one wait. Index 2 of E_Deg is the "60" item, and 6 frames matches
    // a full turn in 60-degree steps.
    form.E_Deg->SetItemIndex(2);
    form.E_Pattern->SetItemIndex(8);
    form.E_MSec->SetValue(150);
    WaitForPreview(preview);
    EXPECT_EQ(preview.Shown().Frames.size(), 6u);
    EXPECT_EQ(preview.Shown().Settings.Pattern, 8);
    EXPECT_EQ(preview.Shown().Intervals[0], 150);

    form.E_Fore->SetColorValue(clRed);
    // With transparency off, the frame's corner holds the opaque background colour (yellow) rather
    // than a transparent pixel.
    form.E_Tran->SetChecked(false);
    form.E_Back->SetColorValue(clYellow);
    WaitForPreview(preview);
    const QImage& frame = preview.Shown().Frames[0];
    EXPECT_EQ(frame.pixel(0, 0), qRgb(255, 255, 0)); // opaque page colour
    bool leadingInRed = false;
    // The loop stops at the first pure red pixel, which shows the foreground colour is used
    // somewhere in the frame.
    for (int y = 0; y < frame.height() && !leadingInRed; ++y)
        for (int x = 0; x < frame.width() && !leadingInRed; ++x)
            leadingInRed = frame.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(leadingInRed);
}

TEST_F(LivePreviewTest, ShowsTheChosenBackgroundThroughTransparentPixels)
{
    form.E_Back->SetColorValue(clAqua);
    WaitForPreview(preview);
    // The resize leaves room around the frame, so one point lies outside it (edge) and one lies
    // inside its transparent corner.
    preview.resize(200, 200);
    // The frame's corner is transparent: the background shows there too.
    const QPoint corner = DevicePoint(preview, preview.FrameRect().topLeft() + QPointF(0.5, 0.5));
    const QPoint edge = DevicePoint(preview, {1, 1});
    const std::vector<std::pair<TPreviewBackground, QRgb>> plain{
        {pbPageColour, qRgb(0, 255, 255)}, {pbWhite, qRgb(255, 255, 255)}, {pbDark, DarkPageColour.rgb()}};
    for (const auto& [background, colour] : plain) {
        form.E_PreviewBack->SetItemIndex(background);
        EXPECT_EQ(preview.Background(), background);
        const QImage painted = Painted(preview);
        EXPECT_EQ(painted.pixel(edge), colour) << background;
        EXPECT_EQ(painted.pixel(corner), colour) << background;
    }
    form.E_PreviewBack->SetItemIndex(pbCheckerboard);
    const QImage painted = Painted(preview);
    const double ratio = preview.devicePixelRatioF();
    EXPECT_EQ(painted.pixel(edge), CheckerLight.rgb());
    // One checker square to the right the colour switches to dark, and one square down from there
    // it is light again: a checkerboard starting light at the top-left.
    EXPECT_EQ(painted.pixel(DevicePoint(preview, {CheckerSquare + 1, 1})), CheckerDark.rgb());
    EXPECT_EQ(painted.pixel(DevicePoint(preview, {CheckerSquare + 1, CheckerSquare + 1})), CheckerLight.rgb());
    EXPECT_EQ(painted.size(), (QSizeF(200, 200) * ratio).toSize());
}

TEST_F(LivePreviewTest, PaintsTheFrameItselfPixelForPixel)
{
    // An opaque frame makes every painted pixel equal to the image pixel, with nothing of the
    // background mixed in.
    form.E_Tran->SetChecked(false);
    form.E_Fore->SetColorValue(clNavy);
    WaitForPreview(preview);
    const QImage painted = Painted(preview);
    // Truncated to a whole number. At real size each image pixel covers ratio by ratio device
    // pixels, so x / ratio finds the image pixel behind device pixel x.
    const int ratio = static_cast<int>(preview.devicePixelRatioF());
    const QPoint origin = DevicePoint(preview, preview.FrameRect().topLeft());
    const QImage& frame = preview.Shown().Frames[preview.CurrentFrame()];
    // At real size every image pixel is a whole square of device pixels.
    for (int y = 0; y < frame.height() * ratio; ++y)
        for (int x = 0; x < frame.width() * ratio; ++x)
            ASSERT_EQ(painted.pixel(origin + QPoint(x, y)), frame.pixel(x / ratio, y / ratio) | 0xFF000000u)
                << x << "," << y;
}

TEST_F(LivePreviewTest, LargeSizesAreScaledDownWithTheScaleShown)
{
    form.E_Size->SetValue(512);
    WaitForPreview(preview);
    // The window opens smaller than 512 pixels of room.
    const double ratio = preview.devicePixelRatioF();
    // The room is counted in device pixels, the shorter of the preview's width and height, just as
    // FitPreviewScale expects.
    const int room = static_cast<int>(std::min(preview.width(), preview.height()) * ratio);
    ASSERT_LT(room, 512 * ratio);
    const TPreviewScale expected = FitPreviewScale(512, room, ratio);
    EXPECT_EQ(preview.Scale(), expected);
    EXPECT_LE(preview.FrameRect().width(), preview.width());
    // The label gives the scale as a percentage of real size, from the same calculation the test
    // uses.
    EXPECT_EQ(form.L_PreviewScale->text(), QString("実寸の %1%").arg(expected.PercentOfRealSize(ratio)));

    // Made large enough, the window shows it at real size.
    form.resize(TForm1::OriginalClientWidth + TForm1::DesignColumnWidth + 560, 720);
    ASSERT_GE(std::min(preview.width(), preview.height()), 512);
    EXPECT_EQ(preview.FrameRect().size(), QSizeF(512, 512));
    EXPECT_EQ(form.L_PreviewScale->text(), "実寸");
}

TEST_F(LivePreviewTest, AnimatesAtTheFrameTime)
{
    const int first = preview.CurrentFrame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.CurrentFrame() != first; }, 2000));
    // The animation moves one frame at a time and wraps after the last of the default 12 frames.
    EXPECT_EQ(preview.CurrentFrame(), (first + 1) % 12);
}

TEST_F(LivePreviewTest, ChangesDuringABuildEndWithTheLastSettings)
{
    // Eight sizes are set without waiting, so later settings arrive while earlier builds are still
    // running.
    for (int size = 64; size <= 512; size += 64)
        form.E_Size->SetValue(size);
    WaitForPreview(preview);
    // Only the last setting, 512, may end up shown, never one of the sizes in between.
    EXPECT_EQ(preview.Shown().Settings.Size, 512);
    EXPECT_EQ(preview.Shown().Frames[0].width(), 512);
}

} // namespace
} // namespace spinnaroo
