#pragma once
// Between the platform's TColor (0x00BBGGRR) and Qt's QColor.
#include "platform/Types.h"

#include <QColor>

namespace spinnaroo {

inline QColor ToQColor(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

inline TColor FromQColor(const QColor& color)
{
    return RGB(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
               static_cast<uint8_t>(color.blue()));
}

} // namespace spinnaroo
