#pragma once
// What the real-size preview shows behind the spinner: the page it is made
// for (the background colour setting), white, a dark page, or a checkerboard
// that shows transparency.
#include "platform/Types.h"

#include <QColor>

class QPainter;
class QRect;

namespace spinnaroo {

enum TPreviewBackground : int { pbPageColour, pbWhite, pbDark, pbCheckerboard };

inline const QColor DarkPageColour{0x20, 0x21, 0x24};
inline const QColor CheckerLight{0xFF, 0xFF, 0xFF};
inline const QColor CheckerDark{0xCC, 0xCC, 0xCC};
// Side of one checkerboard square, in logical pixels.
inline constexpr int CheckerSquare = 8;

void PaintPreviewBackground(QPainter& painter, const QRect& area, TPreviewBackground background, TColor pageColour);

} // namespace spinnaroo
