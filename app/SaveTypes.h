#pragma once
// The file types the save dialog offers, in order: GIF first (the type the
// dialog starts with), then the formats with real alpha, the vector one, the
// HTML snippet, Lottie and the sprite sheet as one HTML file (the dialog
// saves one file, so not as CSS beside a PNG).
#include "formats/OutputFormat.h"

#include <QCoreApplication>
#include <QString>

#include <iterator>

namespace spinnaroo {

// Words the window says in its language, from the form's translations.
inline constexpr const char* SaveTypesContext = "spinnaroo::TForm1";
inline constexpr const char* SpriteSheetTitle = QT_TRANSLATE_NOOP("spinnaroo::TForm1", "スプライトシート");

struct TSaveType {
    TOutputFormat Format;
    const char* Description; // translated where the form's translations have it
    const char* Mask = nullptr; // nullptr: every extension of the format
};

inline constexpr TSaveType SaveTypes[] = {
    {ofGif, "gif"},     {ofApng, "APNG"},     {ofWebp, "WebP"}, {ofSvg, "SVG"},
    {ofHtml, "HTML"},   {ofLottie, "Lottie"}, {ofSprite, SpriteSheetTitle, "*.html"},
};

// The save dialog's filter: "gif|*.gif|APNG|*.png;*.apng|...".
inline QString SaveTypesFilter()
{
    QString filter;
    for (const TSaveType& type : SaveTypes)
        filter += QString(filter.isEmpty() ? "" : "|") + QCoreApplication::translate(SaveTypesContext, type.Description) +
                  "|" + (type.Mask ? QString::fromLatin1(type.Mask) : QString::fromStdString(FormatExtensionMask(type.Format)));
    return filter;
}

// The format of the dialog's filter index (counted from 1); GIF out of range.
inline TOutputFormat SaveTypeFormat(int filterIndex)
{
    const bool listed = filterIndex >= 1 && filterIndex <= static_cast<int>(std::size(SaveTypes));
    return listed ? SaveTypes[filterIndex - 1].Format : ofGif;
}

// What the status line calls the format of a file saved, in the window's language.
inline QString SavedFormatTitle(TOutputFormat format)
{
    return format == ofSprite ? QCoreApplication::translate(SaveTypesContext, SpriteSheetTitle)
                              : QString::fromLatin1(OutputFormatTitle(format));
}

} // namespace spinnaroo
