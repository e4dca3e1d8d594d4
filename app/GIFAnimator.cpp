/*
 * Plays the owned GIF on the GUI thread. Any change to the image goes through ImageChanged, which
 * drops all playback state and composes the image's current frame. A single-shot timer then steps
 * one frame at a time, and each ShowFrame restarts it with that frame's clamped delay. Composed
 * pixels are copied into FPicture, which paintEvent stretches over the whole widget.
 */
#include "app/GIFAnimator.h"

#include "app/ExceptionDialog.h"

#include <QPainter>

#include <algorithm>

namespace spinnaroo {

TGIFAnimator::TGIFAnimator(QWidget* parent) : QWidget(parent)
{
    // Single shot because every frame sets its own delay when ShowFrame restarts the timer.
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    // A frame that cannot be shown stops the animation with one message.
    connect(&FTimer, &QTimer::timeout, this, [this] { RunGuarded(this, [this] { NextFrame(); }); });
    // Any assignment to the image resets playback through this callback.
    FImage.OnChange = [this](TGraphic*) { ImageChanged(); };
}

TGIFAnimator::~TGIFAnimator()
{
    // Clears the callback, which captures this, before the members are torn down.
    FImage.OnChange = nullptr;
}

int TGIFAnimator::FrameInterval(int index) const
{
    // For example a delay of 20 or 0 becomes 50, and one of 20000 becomes 10000.
    return std::clamp<int>(FImage.Frames(index)->AnimateInterval(), MinFrameInterval, MaxFrameInterval);
}

void TGIFAnimator::ImageChanged()
{
    // Stopping the timer and dropping the composer first means a pending tick finds no composer,
    // and NextFrame returns early.
    FTimer.stop();
    FComposer.reset();
    FPicture = QImage();
    FCurrentFrame = -1;
    if (FImage.Count() > 0) {
        FComposer = std::make_unique<TFrameComposer>(FImage);
        // Playing starts at the image's current frame.
        ShowFrame(std::clamp(FImage.FrameIndex(), 0, FImage.Count() - 1));
    }
    update();
}

void TGIFAnimator::ShowFrame(int index)
{
    FComposer->ComposeFrame(index);
    FCurrentFrame = index;
    const std::vector<uint32_t>& pixels = FComposer->Pixels();
    // The QImage only wraps the composer's buffer; copy() gives FPicture its own pixels, so the
    // next ComposeFrame or a composer reset cannot change it.
    FPicture = QImage(reinterpret_cast<const uchar*>(pixels.data()), FComposer->Width(),
                      FComposer->Height(), QImage::Format_ARGB32)
                   .copy();
    // A single frame starts no timer, so it stays still.
    if (FImage.Count() >= 2)
        FTimer.start(FrameInterval(index));
    update();
}

void TGIFAnimator::NextFrame()
{
    if (FComposer == nullptr || FImage.Count() < 2)
        return;
    // Wraps to loop; with three frames the order is 0, 1, 2, 0.
    ShowFrame((FCurrentFrame + 1) % FImage.Count());
}

void TGIFAnimator::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    // No background fill: pixels with alpha 0 leave the window behind visible.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), FPicture);
}

} // namespace spinnaroo
