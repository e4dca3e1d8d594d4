// At a device pixel ratio of 2 (run with QT_SCALE_FACTOR=2) the window paints
// at twice the pixels, and the previews show every image pixel as a whole
// square of device pixels: no blur. Skipped at ratio 1.
#include "QtTestSupport.h"

#include "app/Form1.h"

#include <QTest>

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

class HiDpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (form.devicePixelRatioF() < 2)
            GTEST_SKIP() << "needs a device pixel ratio of 2: QT_SCALE_FACTOR=2";
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    TForm1 form;
};

// Every image pixel of `picture` drawn as a `ratio` x `ratio` square at `origin`.
void ExpectWholeSquares(const QImage& painted, QPoint origin, const QImage& picture, int ratio)
{
    for (int y = 0; y < picture.height() * ratio; ++y)
        for (int x = 0; x < picture.width() * ratio; ++x)
            ASSERT_EQ(painted.pixel(origin + QPoint(x, y)), picture.pixel(x / ratio, y / ratio) | 0xFF000000u)
                << x << "," << y;
}

TEST_F(HiDpiTest, WindowPaintsAtTwiceItsSize)
{
    const QPixmap painted = form.grab();
    EXPECT_EQ(painted.devicePixelRatio(), 2.0);
    EXPECT_EQ(painted.size(), form.size() * 2);
    EXPECT_EQ(form.SaveDialog1.FileName(), "default.gif"); // nothing else changes
    EXPECT_EQ(form.E_MSec->geometry(), QRect(136, 63, 185, 27));
}

TEST_F(HiDpiTest, SmallPreviewShowsCrispPixels)
{
    form.E_Tran->SetChecked(false); // no window showing through
    QTest::mouseClick(form.B_PreviewGif, Qt::LeftButton);
    const QImage painted = form.GIFAnimator1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), QSize(128, 128));
    ExpectWholeSquares(painted, {0, 0}, form.GIFAnimator1->Picture(), 2);
}

TEST_F(HiDpiTest, RealSizePreviewShowsCrispPixelsAtRealSize)
{
    form.E_Tran->SetChecked(false);
    form.E_Size->SetValue(64);
    TLivePreview& preview = *form.LivePreview;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.Building() && preview.CurrentFrame() >= 0; }, 10000));
    EXPECT_EQ(preview.Scale(), (TPreviewScale{2, 1}));
    EXPECT_EQ(preview.FrameRect().size(), QSizeF(64, 64)); // real size on the screen
    EXPECT_EQ(form.L_PreviewScale->text(), "実寸");
    const QImage painted = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPointF origin = preview.FrameRect().topLeft() * 2;
    ExpectWholeSquares(painted, origin.toPoint(), preview.Shown().Frames[preview.CurrentFrame()], 2);
}

} // namespace
} // namespace spinnaroo
