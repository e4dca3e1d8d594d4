// Program start: the application, the language, the "Luna" look, the desktop
// clipboard, then the window until it closes. Nothing is saved on exit.
#include "app/DesktopClipboard.h"
#include "app/Form1.h"
#include "app/Language.h"
#include "app/StyleManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using spinnaroo::TUiLanguage;

// The language named by --lang, else the user's; nothing after a usage error,
// which is printed.
std::optional<TUiLanguage> LanguageFromCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Spinnaroo: makes loading-spinner animations.");
    parser.addHelpOption();
    const QCommandLineOption lang("lang", "Language of the window: ja (Japanese) or en (English); "
                                          "by default English for an English desktop, Japanese otherwise.",
                                  "ja|en");
    parser.addOption(lang);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "spinnaroo: %s\n", qPrintable(parser.errorText()));
        return std::nullopt;
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        std::exit(0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "spinnaroo: unexpected argument '%s'\n", qPrintable(parser.positionalArguments().first()));
        return std::nullopt;
    }
    if (!parser.isSet(lang))
        return spinnaroo::ChooseLanguage(QLocale::system().uiLanguages());
    const std::optional<TUiLanguage> chosen = spinnaroo::LanguageOfCode(parser.value(lang));
    if (!chosen)
        std::fprintf(stderr, "spinnaroo: --lang '%s' is not a language of the window; use ja or en\n",
                     qPrintable(parser.value(lang)));
    return chosen;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace spinnaroo;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Spinnaroo");
    const std::optional<TUiLanguage> language = LanguageFromCommandLine(QApplication::arguments());
    if (!language)
        return 2;
    const TLanguageInstaller translations(*language);
    // The main window is a top-level widget, so it is the one with the taskbar button.
    TStyleManager::TrySetStyle("Luna");
    SetClipboard(std::make_unique<TDesktopClipboard>(*QApplication::clipboard()));
    int result = 0;
    {
        TForm1 Form1;
        Form1.show();
        result = QApplication::exec();
    }
    // The binding must not outlive the application's clipboard.
    SetClipboard(nullptr);
    return result;
}
