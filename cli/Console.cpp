#include "cli/Console.h"

#include "cli/ShownText.h"

#include <iostream>
#include <unistd.h>

namespace spinnaroo {

namespace {

// A line may quote what the user typed: file names and option values.
void Say(const std::string& line)
{
    std::cerr << "spinnaroo-cli: " << ShownText(line) << '\n' << std::flush;
}

} // namespace

void TConsole::Error(const std::string& message)
{
    Say(message);
}

void TConsole::Warning(const std::string& message)
{
    Say("warning: " + message);
}

void TConsole::Note(const std::string& message) const
{
    if (!FQuiet)
        Say("note: " + message);
}

bool TConsole::ShowsProgress() const
{
    return !FQuiet && IsTerminal(STDERR_FILENO);
}

bool IsTerminal(int descriptor)
{
    return ::isatty(descriptor) == 1;
}

} // namespace spinnaroo
