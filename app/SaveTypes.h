#pragma once
// The file types the save dialog offers, in order: GIF first (the type the
// dialog starts with), then the formats with real alpha, the vector one and the HTML snippet.
#include "formats/OutputFormat.h"

#include <QString>

#include <iterator>

namespace spinnaroo {

struct TSaveType {
    TOutputFormat Format;
    const char* Description;
};

inline constexpr TSaveType SaveTypes[] = {
    {ofGif, "gif"},
    {ofApng, "APNG"},
    {ofWebp, "WebP"},
    {ofSvg, "SVG"},
    {ofHtml, "HTML"},
};

// The save dialog's filter: "gif|*.gif|APNG|*.png;*.apng|...".
inline QString SaveTypesFilter()
{
    QString filter;
    for (const TSaveType& type : SaveTypes)
        filter += QString(filter.isEmpty() ? "" : "|") + type.Description + "|" +
                  QString::fromStdString(FormatExtensionMask(type.Format));
    return filter;
}

// The format of the dialog's filter index (counted from 1); GIF out of range.
inline TOutputFormat SaveTypeFormat(int filterIndex)
{
    const bool listed = filterIndex >= 1 && filterIndex <= static_cast<int>(std::size(SaveTypes));
    return listed ? SaveTypes[filterIndex - 1].Format : ofGif;
}

} // namespace spinnaroo
