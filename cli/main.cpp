// spinnaroo-cli: the spinner designer and the GIF codec from the command line.
// Exit status: 0 done, 1 a failure (GIF error, file that cannot be read or
// written), 2 a usage error.
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ErrorText.h"
#include "platform/HeapReuse.h"
#include "cli/UsageErrors.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int Run(const spinnaroo::TCommandLine& line)
{
    using namespace spinnaroo;
    const TConsole console(line.Quiet);
    switch (line.Command) {
    case ccMake:
        RunMake(line.Make, console);
        break;
    case ccInfo:
        RunInfo(line.File, std::cout);
        break;
    case ccFrames:
        RunFrames(line.File, line.Dir, line.FramesFormat, line.Overwrite ? efRemove : efRefuse, console);
        break;
    case ccGallery:
        RunGallery(line.Make, line.Dir, console);
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    using spinnaroo::TConsole;
    spinnaroo::ReuseHeapForFrames();
    CLI::App app("", "spinnaroo-cli");
    spinnaroo::TCommandLine line;
    spinnaroo::DefineCommandLine(app, line);
    try {
        app.parse(argc, argv);
        spinnaroo::FinishCommandLine(app, line);
    } catch (const CLI::ParseError& error) {
        // Help and version are "errors" that succeed.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(error);
        TConsole::Error(spinnaroo::UsageMessage(error, app));
        return ExitUsage;
    }
    try {
        return Run(line);
    } catch (const std::exception& error) {
        TConsole::Error(spinnaroo::ErrorText(error));
        return ExitFailure;
    }
}
