/*
 * Builds and plays the real-size preview. ShowSettings starts a background build, or stores the
 * settings as pending while one runs. BuildFinished takes the result, resets playback and scale,
 * then starts the pending build, so at most one build runs and only the newest waiting settings
 * survive. A single-shot timer steps the frames. UpdateScale chooses a whole-number scale for the
 * area, and paintEvent draws the background and then the frame or the error text.
 */
#include "app/LivePreview.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace spinnaroo {

namespace {

// Frames stay at least this long, as in the small preview.
constexpr int MinFrameInterval = 10;

} // namespace

TLivePreview::TLivePreview(QWidget* parent) : QWidget(parent)
{
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TLivePreview::NextFrame);
    connect(&FWatcher, &QFutureWatcher<TPreviewFrames>::finished, this, &TLivePreview::BuildFinished);
}

TLivePreview::~TLivePreview()
{
    // The build holds nothing of this control, but must not outlive the program.
    FWatcher.waitForFinished();
}

void TLivePreview::ShowSettings(const TOrvoGifSettings& settings)
{
    // Three changes during one build leave only the last pending, so just two builds run in all.
    if (FBuilding)
        FPending = settings;
    else
        StartBuild(settings);
}

void TLivePreview::SetBackground(TPreviewBackground background)
{
    FBackground = background;
    update();
}

void TLivePreview::StartBuild(const TOrvoGifSettings& settings)
{
    // Cleared first so that the next BuildFinished does not build these same settings again.
    FPending.reset();
    FBuilding = true;
    FWatcher.setFuture(QtConcurrent::run(BuildPreviewFrames, settings));
}

void TLivePreview::BuildFinished()
{
    FBuilding = false;
    FShown = FWatcher.result();
    // The cached copies belong to the old frames; each new frame gets an empty slot, and
    // FrameOnScreen fills it on first use.
    FScaledFrames.assign(FShown.Frames.size(), QImage());
    FTimer.stop();
    FCurrentFrame = FShown.Frames.empty() ? -1 : 0;
    // The scale depends on the new frame width, so it is recomputed before any painting.
    UpdateScale();
    if (FShown.Frames.size() >= 2)
        FTimer.start(std::max(MinFrameInterval, FShown.Intervals[0]));
    update();
    // The pending build starts only after this result is shown, so every finished build appears
    // even while changes keep coming.
    if (FPending)
        StartBuild(*FPending);
}

void TLivePreview::NextFrame()
{
    if (FShown.Frames.size() < 2)
        return;
    FCurrentFrame = (FCurrentFrame + 1) % static_cast<int>(FShown.Frames.size());
    FTimer.start(std::max(MinFrameInterval, FShown.Intervals[FCurrentFrame]));
    update();
}

void TLivePreview::UpdateScale()
{
    const int size = FShown.Frames.empty() ? 0 : FShown.Frames.front().width();
    const double ratio = devicePixelRatioF();
    // The smaller side in device pixels, for example 300 by 200 logical at ratio 1.5 gives 300.
    const int room = static_cast<int>(std::floor(std::min(width(), height()) * ratio));
    const TPreviewScale scale = FitPreviewScale(size, room, ratio);
    // The cached copies have a fixed device size and pixel ratio, so a change to either makes them
    // stale.
    if (scale != FScale || ratio != FRatio)
        FScaledFrames.assign(FShown.Frames.size(), QImage());
    FScale = scale;
    FRatio = ratio;
    const int percent = FScale.PercentOfRealSize(ratio);
    // The signal is emitted only when the percent actually changes, not on every resize.
    if (percent != FPercent) {
        FPercent = percent;
        emit ScaleChanged(percent);
    }
}

QRectF TLivePreview::FrameRect() const
{
    if (FShown.Frames.empty())
        return {};
    const double ratio = devicePixelRatioF();
    const int side = FScale.DeviceSize(FShown.Frames.front().width());
    // Centred on whole device pixels, so no pixel straddles two.
    const double left = std::floor((width() * ratio - side) / 2);
    const double top = std::floor((height() * ratio - side) / 2);
    return {left / ratio, top / ratio, side / ratio, side / ratio};
}

const QImage& TLivePreview::FrameOnScreen(int index)
{
    const QImage& frame = FShown.Frames[index];
    // At Divisor 1 the original is returned, and paintEvent stretches it into FrameRect by
    // Multiple.
    if (FScale.Divisor == 1)
        return frame;
    QImage& scaled = FScaledFrames[index];
    if (scaled.isNull()) {
        // For example a 100-pixel frame at Divisor 3 gets a side of 34.
        const int side = FScale.DeviceSize(frame.width());
        // Averaging whole blocks of pixels: smaller, not blurred.
        scaled = frame.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With the ratio set, drawing the copy at a point covers side / ratio logical pixels,
        // which matches FrameRect.
        scaled.setDevicePixelRatio(devicePixelRatioF());
    }
    return scaled;
}

void TLivePreview::paintEvent(QPaintEvent*)
{
    // Moving to a screen of another pixel density changes what fits.
    if (devicePixelRatioF() != FRatio)
        UpdateScale();
    QPainter painter(this);
    // For pbPageColour this uses the background colour from the settings the shown frames were
    // built with.
    PaintPreviewBackground(painter, rect(), FBackground, FShown.Settings.Back);
    // No frame means the build gave nothing; only an error message is drawn, over the background.
    if (FCurrentFrame < 0) {
        if (!FShown.Error.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, FShown.Error);
        }
        return;
    }
    const QRectF target = FrameRect();
    const QImage& frame = FrameOnScreen(FCurrentFrame);
    // Whole multiples of a pixel, drawn as they are: crisp squares, no blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Divisor 1 stretches the original into the target, while a reduced copy already has its
    // device size and is drawn unscaled at the corner.
    if (FScale.Divisor == 1)
        painter.drawImage(target, frame);
    else
        painter.drawImage(target.topLeft(), frame);
}

void TLivePreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScale();
}

} // namespace spinnaroo
