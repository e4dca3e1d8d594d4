#pragma once
// TGIFAnimator: the preview control. It owns a GIF image of its own and
// plays it on the GUI thread: every frame composed as the file prescribes
// (disposal, transparency), stretched to the control, looping, with the
// pixels no frame painted showing the window behind.
#include "gif/FrameComposer.h"
#include "gif/GifImage.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace spinnaroo {

class TGIFAnimator : public QWidget {
    Q_OBJECT
public:
    // Frames stay at least this long, and at most the upper limit.
    static constexpr int MinFrameInterval = 50;
    static constexpr int MaxFrameInterval = 10000;

    explicit TGIFAnimator(QWidget* parent);
    ~TGIFAnimator() override;

    // The image shown; assigning a new animation to it starts playing it.
    TGIFImage& Image() { return FImage; }
    // The frame on show, -1 while the image is empty.
    int CurrentFrame() const { return FCurrentFrame; }
    // The composed frame on show, at the image's own size.
    const QImage& Picture() const { return FPicture; }
    bool Playing() const { return FTimer.isActive(); }

    // How long frame `index` stays on show, in milliseconds.
    int FrameInterval(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ImageChanged();
    void ShowFrame(int index);
    void NextFrame();

    TGIFImage FImage;
    std::unique_ptr<TFrameComposer> FComposer;
    QTimer FTimer;
    QImage FPicture;
    int FCurrentFrame = -1;
};

} // namespace spinnaroo
