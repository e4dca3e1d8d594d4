#pragma once
// TLivePreview: the spinner at its real size, live. Every change of the
// settings builds the animation again off the interface thread (a newer
// change supersedes one still waiting) and plays it over the chosen
// background. A frame larger than the area is scaled down by a whole number.
#include "app/PreviewBackground.h"
#include "app/PreviewFrames.h"
#include "app/PreviewScale.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace spinnaroo {

class TLivePreview : public QWidget {
    Q_OBJECT
public:
    explicit TLivePreview(QWidget* parent);
    ~TLivePreview() override;

    // Shows `settings` once built; until then the previous animation plays on.
    void ShowSettings(const TOrvoGifSettings& settings);
    TPreviewBackground Background() const { return FBackground; }
    void SetBackground(TPreviewBackground background);

    // Whether a build is running or waiting, or its result has yet to be shown.
    bool Building() const { return FBuilding || FPending.has_value(); }
    // The animation on show and the settings it was built from.
    const TPreviewFrames& Shown() const { return FShown; }
    int CurrentFrame() const { return FCurrentFrame; }
    TPreviewScale Scale() const { return FScale; }
    int PercentOfRealSize() const { return FPercent; }
    // Where the frame lands inside the control, in logical pixels.
    QRectF FrameRect() const;

signals:
    // The scale changed, in percent of the real size.
    void ScaleChanged(int percentOfRealSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StartBuild(const TOrvoGifSettings& settings);
    void BuildFinished();
    void NextFrame();
    void UpdateScale();
    const QImage& FrameOnScreen(int index);

    TPreviewBackground FBackground = pbPageColour;
    QFutureWatcher<TPreviewFrames> FWatcher;
    bool FBuilding = false;
    std::optional<TOrvoGifSettings> FPending;
    TPreviewFrames FShown;
    std::vector<QImage> FScaledFrames; // downscaled copies, made when first shown
    TPreviewScale FScale;
    double FRatio = 1;
    int FPercent = 100;
    int FCurrentFrame = -1;
    QTimer FTimer;
};

} // namespace spinnaroo
