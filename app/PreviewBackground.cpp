/*
 * Fills the area with the chosen background; the checkerboard paints the light colour everywhere
 * first and then the dark squares over it.
 */
#include "app/PreviewBackground.h"

#include "app/QtColor.h"

#include <QPainter>
#include <QRect>

namespace spinnaroo {

void PaintPreviewBackground(QPainter& painter, const QRect& area, TPreviewBackground background, TColor pageColour)
{
    switch (background) {
    case pbPageColour:
        painter.fillRect(area, ToQColor(pageColour));
        break;
    case pbWhite:
        painter.fillRect(area, Qt::white);
        break;
    case pbDark:
        painter.fillRect(area, DarkPageColour);
        break;
    case pbCheckerboard:
        // Light in the top left corner, dark where row and column differ in parity.
        painter.fillRect(area, CheckerLight);
        // Row index r = (top - area.top()) / 8 gives an offset of (r + 1) % 2 squares, so row 0
        // starts its dark squares one square in and row 1 at the left edge. Squares that cross the
        // area's edge are clipped by intersected.
        for (int top = area.top(); top <= area.bottom(); top += CheckerSquare)
            for (int left = area.left() + ((top - area.top()) / CheckerSquare + 1) % 2 * CheckerSquare;
                 left <= area.right(); left += 2 * CheckerSquare)
                painter.fillRect(QRect(left, top, CheckerSquare, CheckerSquare).intersected(area), CheckerDark);
        break;
    }
}

} // namespace spinnaroo
