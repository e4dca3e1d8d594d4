#include "app/TextFitting.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace spinnaroo {

namespace {

// Left edge of the nearest control right of `widget` on its rows, or
// INT_MAX where the row is free.
int RightNeighbourLeft(const QWidget& widget)
{
    const QRect own = widget.geometry();
    int limit = INT_MAX;
    for (QWidget* sibling : widget.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect other = sibling->geometry();
        if (sibling == &widget || sibling->isHidden() || qobject_cast<QLabel*>(sibling) != nullptr)
            continue;
        const bool sameRows = other.top() <= own.bottom() && own.top() <= other.bottom();
        if (sameRows && other.left() > own.left())
            limit = std::min(limit, other.left());
    }
    return limit;
}

void FitLabel(QLabel& label)
{
    const int limit = RightNeighbourLeft(label);
    if (limit == INT_MAX)
        return;
    const auto tooWide = [&] { return label.x() + label.sizeHint().width() + TextGap > limit; };
    QFont font = label.font();
    // Letters set a little closer first, so that the label keeps the size of the others...
    for (int spacing = 100; tooWide() && spacing > TightestLetterSpacing;) {
        font.setLetterSpacing(QFont::PercentageSpacing, --spacing);
        label.setFont(font);
        label.adjustSize();
    }
    if (!tooWide())
        return;
    // ...and only a text that would still not fit gets a smaller font, spaced as usual.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (tooWide() && pixelSize > SmallestLabelPixelSize) {
        font.setPixelSize(--pixelSize);
        label.setFont(font);
        label.adjustSize();
    }
}

// Width the box needs to show its whole caption.
int CaptionWidth(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    const QRect contents = box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box);
    return contents.left() + box.fontMetrics().horizontalAdvance(box.text());
}

void FitCheckBox(QCheckBox& box)
{
    const int needed = CaptionWidth(box);
    if (needed <= box.width())
        return;
    const int limit = RightNeighbourLeft(box);
    const int room = limit == INT_MAX ? needed : limit - TextGap - box.x();
    box.resize(std::max(box.width(), std::min(needed, room)), box.height());
}

} // namespace

void FitTextsBesideControls(QWidget& window)
{
    for (QCheckBox* box : window.findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        FitCheckBox(*box);
    for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        FitLabel(*label);
}

} // namespace spinnaroo
