// Program start: --help and --version answered without a display, then the
// application, the language, the "Luna" look, the desktop clipboard, and the
// window until it closes. Nothing is saved on exit.
#include "app/DesktopClipboard.h"
#include "app/Form1.h"
#include "app/Language.h"
#include "app/StyleManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <cstdio>
#include <memory>
#include <optional>

#ifndef SPINNAROO_VERSION
#error "SPINNAROO_VERSION must be defined by the build"
#endif

namespace {

using spinnaroo::TUiLanguage;

const QCommandLineOption HelpOption({"h", "help"}, "Show this help and exit.");
const QCommandLineOption VersionOption("version", "Show the version and exit.");
const QCommandLineOption LangOption("lang",
                                    "Language of the window: ja (Japanese) or en (English); by default English "
                                    "for an English desktop, Japanese otherwise.",
                                    "ja|en");

void DefineOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription("Spinnaroo: makes loading-spinner animations.");
    parser.addOptions({HelpOption, VersionOption, LangOption});
}

// Answers --help and --version, and refuses an unknown --lang, before the
// window's application starts, so that they need no display. Qt's own options (-platform NAME, ...) are not
// known here: read as long options, they are left to the application.
std::optional<int> AnswerWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    DefineOptions(parser);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Errors are told once the window's application has taken its own options.
    parser.parse(QCoreApplication::arguments());
    if (parser.isSet(HelpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(VersionOption)) {
        std::printf("spinnaroo %s\n", SPINNAROO_VERSION);
        return 0;
    }
    if (parser.isSet(LangOption) && !spinnaroo::LanguageOfCode(parser.value(LangOption))) {
        std::fprintf(stderr, "spinnaroo: --lang '%s' is not a language of the window; use ja or en\n",
                     qPrintable(parser.value(LangOption)));
        return 2;
    }
    return std::nullopt;
}

// The language named by --lang, else the user's; nothing after a usage error,
// which is printed.
std::optional<TUiLanguage> LanguageFromCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    DefineOptions(parser);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "spinnaroo: %s\n", qPrintable(parser.errorText()));
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "spinnaroo: unexpected argument '%s'\n", qPrintable(parser.positionalArguments().first()));
        return std::nullopt;
    }
    // A --lang value was checked before the application started.
    if (!parser.isSet(LangOption))
        return spinnaroo::ChooseLanguage(QLocale::system().uiLanguages());
    return spinnaroo::LanguageOfCode(parser.value(LangOption));
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace spinnaroo;
    if (const std::optional<int> answered = AnswerWithoutDisplay(argc, argv))
        return *answered;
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
