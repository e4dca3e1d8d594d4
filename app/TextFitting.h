#pragma once
// Keeps the texts of a window laid out by hand clear of the controls beside
// them, whatever the language and the font: a label that would run into the
// control on its right gets its letters set closer, or where that is not
// enough a smaller font; a check box whose caption is cut off grows into the
// free room on its right.
class QWidget;

namespace spinnaroo {

// Room kept between a text and the control beside it, in pixels.
inline constexpr int TextGap = 2;
// A label's letters come no closer than this, in percent of their usual advance.
inline constexpr int TightestLetterSpacing = 90;
// A label's font shrinks no further than this, in pixels.
inline constexpr int SmallestLabelPixelSize = 9;

// Fits the labels and check boxes among the direct children of `window`.
void FitTextsBesideControls(QWidget& window);

} // namespace spinnaroo
