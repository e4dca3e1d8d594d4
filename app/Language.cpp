/*
 * Maps language choices and installs translators for the lifetime of TLanguageInstaller. The
 * constructor sets the default locale and installs Qt's base translation, plus the window's
 * English one when English is chosen. The destructor removes them and restores the system locale.
 * FTranslators keeps each installed translator alive while it is in use.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace spinnaroo {

TUiLanguage ChooseLanguage(const QStringList& uiLanguages)
{
    // Only the first listed language counts: ["de", "en"] gives Japanese, and an empty list gives
    // Japanese too.
    if (!uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::English)
        return TUiLanguage::English;
    return TUiLanguage::Japanese;
}

std::optional<TUiLanguage> LanguageOfCode(const QString& code)
{
    if (code == "ja")
        return TUiLanguage::Japanese;
    if (code == "en")
        return TUiLanguage::English;
    return std::nullopt;
}

TLanguageInstaller::TLanguageInstaller(TUiLanguage language) : FLanguage(language)
{
    const QLocale locale(language == TUiLanguage::English ? QLocale::English : QLocale::Japanese);
    QLocale::setDefault(locale);
    // locale.name().left(2) is "en" or "ja", so the file asked for is qtbase_en or qtbase_ja. A
    // file that cannot be loaded only makes Install return false.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's dialogs speak English untranslated; qtbase_ja turns them Japanese.
    Install("qtbase_" + locale.name().left(2), qtFolder);
    // The window's texts are written in Japanese: only English needs a translation.
    FWindowTranslated = language == TUiLanguage::Japanese || Install("spinnaroo_en", ":/i18n");
}

TLanguageInstaller::~TLanguageInstaller()
{
    // Removes only translators that were actually installed; the vector then deletes them.
    for (const auto& translator : FTranslators)
        QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(QLocale::system());
}

bool TLanguageInstaller::Install(const QString& fileName, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A translator that fails to load or install is dropped at once and never stored, so the
    // destructor never removes one that was not installed.
    if (!translator->load(fileName, folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    FTranslators.push_back(std::move(translator));
    return true;
}

} // namespace spinnaroo
