#pragma once
// What spinnaroo-cli tells the user on standard error besides its results:
// errors, warnings and notes, one line each, and whether a progress bar may
// be shown. Standard output carries only what a command produces.
#include <string>

namespace spinnaroo {

class TConsole {
public:
    // `quiet` (--quiet) silences notes and the progress bar; warnings and
    // errors always show.
    explicit TConsole(bool quiet) : FQuiet(quiet) {}

    static void Error(const std::string& message);
    static void Warning(const std::string& message);
    void Note(const std::string& message) const;
    // Standard error is a terminal and --quiet was not given.
    bool ShowsProgress() const;

private:
    bool FQuiet;
};

// Whether the descriptor is a terminal.
bool IsTerminal(int descriptor);

} // namespace spinnaroo
