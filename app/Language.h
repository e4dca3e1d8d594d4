#pragma once
// The language of the window: Japanese, its own, or English through Qt's
// translation system. The user's interface language decides unless the
// command line names one.
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QTranslator;

namespace spinnaroo {

enum class TUiLanguage { Japanese, English };

// English when the first of the user's interface languages is English,
// Japanese otherwise.
TUiLanguage ChooseLanguage(const QStringList& uiLanguages);
// The language of a `--lang` value ("ja" or "en"); nothing for other values.
std::optional<TUiLanguage> LanguageOfCode(const QString& code);

// The translators of one language, installed on the application while the
// object lives: ours for the window's texts and Qt's own for its dialogs
// (where Qt has a translation installed).
class TLanguageInstaller {
public:
    explicit TLanguageInstaller(TUiLanguage language);
    ~TLanguageInstaller();
    TLanguageInstaller(const TLanguageInstaller&) = delete;
    TLanguageInstaller& operator=(const TLanguageInstaller&) = delete;

    TUiLanguage Language() const { return FLanguage; }
    // Whether the window's own texts have their translation (always true
    // for Japanese, the language they are written in).
    bool WindowTranslated() const { return FWindowTranslated; }

private:
    bool Install(const QString& fileName, const QString& folder);

    TUiLanguage FLanguage;
    bool FWindowTranslated = false;
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
};

} // namespace spinnaroo
