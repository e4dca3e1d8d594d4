/*
 * Turns an exception into the text the window shows. GIF errors are sorted by their id: the
 * read-error id gets a translated text, and every other id gets the GIF code's own text. Platform
 * read, write and invalid-graphic errors are translated only when both their dynamic type and
 * their exact what() text match. Anything else shows its what() text, read as UTF-8.
 */
#include "app/ErrorWords.h"

#include "gif/GifErrors.h"
#include "platform/Exceptions.h"

#include <QCoreApplication>

#include <cstring>

namespace spinnaroo {

namespace {

// An exact match: a message with any extra detail does not match and falls through to its own
// text.
bool Says(const std::exception& error, const char* text) { return std::strcmp(error.what(), text) == 0; }

} // namespace

QString ErrorWords(const std::exception& error)
{
    // The third argument tells translations apart where one Japanese text
    // stands for several errors.
    if (const auto* gif = dynamic_cast<const EGifError*>(&error)) {
        if (gif->Id() == geReadError)
            return QCoreApplication::translate("spinnaroo::ErrorWords", "ストリームからの読み取りエラー",
                                               "a byte where a GIF block must start starts none");
        // The GIF code's own texts are English in either language.
        return QString::fromStdString(GifErrorText(gif->Id(), gif->First(), gif->Second()));
    }
    // An EReadError carrying any other text fails this test and ends at the raw what() text below.
    if (dynamic_cast<const EReadError*>(&error) != nullptr && Says(error, SReadError))
        return QCoreApplication::translate("spinnaroo::ErrorWords", "ストリームからの読み取りエラー",
                                           "the data ends too early");
    if (dynamic_cast<const EWriteError*>(&error) != nullptr && Says(error, SWriteError))
        return QCoreApplication::translate("spinnaroo::ErrorWords", "ストリームへの書き込みエラー");
    if (dynamic_cast<const EInvalidGraphic*>(&error) != nullptr && Says(error, SInvalidBitmap))
        return QCoreApplication::translate("spinnaroo::ErrorWords", "ビットマップ画像が無効です");
    return QString::fromUtf8(error.what());
}

} // namespace spinnaroo
