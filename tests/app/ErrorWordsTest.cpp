// The words of the errors the window shows: its Japanese texts as they have
// always been, English ones when it runs in English, told apart by what the
// error is rather than by its text.
#include "QtTestSupport.h"

#include "app/ErrorWords.h"
#include "app/ExceptionDialog.h"
#include "app/Language.h"
#include "gif/GifErrors.h"
#include "gif/GifImage.h"
#include "platform/Exceptions.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

namespace spinnaroo {
namespace {

struct TWordsCase {
    const char* What;
    std::function<void()> Raise;
    QString Japanese;
    QString English;
};

const std::vector<TWordsCase>& WordsCases()
{
    static const std::vector<TWordsCase> cases{
        {"a stray byte", [] { RaiseGifError(geReadError); }, "ストリームからの読み取りエラー",
         "Read error: a byte where a GIF block must start starts none"},
        {"data cut short", [] { throw EReadError(SReadError); }, "ストリームからの読み取りエラー",
         "Read error: the data ends too early"},
        {"a write failing", [] { throw EWriteError(SWriteError); }, "ストリームへの書き込みエラー",
         "Write error: the data could not be written"},
        {"a bitmap without pixels", [] { throw EInvalidGraphic(SInvalidBitmap); }, "ビットマップ画像が無効です",
         "The bitmap image is not valid"},
        // The GIF code's texts are English in both languages.
        {"an unknown version", [] { RaiseGifError(geUnknownVersion); }, "Unknown GIF version", "Unknown GIF version"},
        {"an unknown extension", [] { RaiseGifError(geUnknownExtension, 0x2C); }, "Unrecognized extension block: 2C",
         "Unrecognized extension block: 2C"},
        // Only the platform's own text is translated, not another one of the same kind.
        {"a read error of its own", [] { throw EReadError("Cannot read \"a.gif\""); }, "Cannot read \"a.gif\"",
         "Cannot read \"a.gif\""},
    };
    return cases;
}

QString WordsOf(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const std::exception& error) {
        return ErrorWords(error);
    }
    return {};
}

TEST(ErrorWordsTest, JapaneseKeepsItsTextsEnglishTranslatesThem)
{
    {
        const TLanguageInstaller japanese(TUiLanguage::Japanese);
        for (const TWordsCase& c : WordsCases())
            EXPECT_EQ(WordsOf(c.Raise), c.Japanese) << c.What;
    }
    const TLanguageInstaller english(TUiLanguage::English);
    ASSERT_TRUE(english.WindowTranslated());
    for (const TWordsCase& c : WordsCases())
        EXPECT_EQ(WordsOf(c.Raise), c.English) << c.What;
}

// What the message box says when reading a GIF cut inside its screen's colour table fails.
QString DialogTextOfACutGif()
{
    QString shown;
    qttest::AnswerNext<QMessageBox>(
        [&shown](QMessageBox& box) {
            shown = box.text();
            box.accept();
        },
        "ErrorMessageBox");
    RunGuarded(nullptr, [] {
        const uint8_t cut[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x81, 0, 0, 0, 0, 0};
        TMemoryStream stream;
        stream.WriteBuffer(cut, sizeof cut);
        stream.SetPosition(0);
        TGIFImage image;
        image.LoadFromStream(stream);
    });
    return shown;
}

TEST(ErrorWordsTest, TheErrorDialogSpeaksTheWindowsLanguage)
{
    {
        const TLanguageInstaller japanese(TUiLanguage::Japanese);
        EXPECT_EQ(DialogTextOfACutGif(), "ストリームからの読み取りエラー");
    }
    const TLanguageInstaller english(TUiLanguage::English);
    EXPECT_EQ(DialogTextOfACutGif(), "Read error: the data ends too early");
}

} // namespace
} // namespace spinnaroo
