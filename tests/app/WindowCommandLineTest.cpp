// The window's program asked for its help or version, or given an unknown
// language, where there is no display at all: it answers and exits instead of
// failing to open a window.
#include "QtTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace spinnaroo {
namespace {

struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// Runs the program with no display, no Wayland and no platform chosen.
TRun RunWithoutDisplay(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SPINNAROO_WINDOW, arguments);
    program.waitForFinished(30000);
    TRun run;
    if (program.exitStatus() == QProcess::NormalExit)
        run.Status = program.exitCode();
    run.Out = QString::fromUtf8(program.readAllStandardOutput());
    run.Err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

TEST(WindowCommandLineTest, HelpAndVersionNeedNoDisplay)
{
    struct TCase {
        QStringList Arguments;
        QString Says;
    };
    for (const TCase& c : {TCase{{"--help"}, "--lang <ja|en>"}, TCase{{"-h"}, "--version"},
                           TCase{{"--lang", "en", "--help"}, "Show this help and exit."},
                           TCase{{"-platform", "offscreen", "--help"}, "--lang <ja|en>"},
                           TCase{{"--version"}, "spinnaroo " SPINNAROO_VERSION "\n"}}) {
        const TRun run = RunWithoutDisplay(c.Arguments);
        EXPECT_EQ(run.Status, 0) << c.Arguments.join(' ').toStdString() << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Out.contains(c.Says)) << c.Arguments.join(' ').toStdString() << ": " << run.Out.toStdString();
    }
    EXPECT_EQ(RunWithoutDisplay({"--version"}).Out, "spinnaroo " SPINNAROO_VERSION "\n");
    const TRun unknown = RunWithoutDisplay({"--lang", "de"});
    EXPECT_EQ(unknown.Status, 2);
    EXPECT_EQ(unknown.Err, "spinnaroo: --lang 'de' is not a language of the window; use ja or en\n");
}

} // namespace
} // namespace spinnaroo
