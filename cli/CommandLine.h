#pragma once
// The command line of spinnaroo-cli: its subcommands, options and help, read
// with CLI11. Bad values raise CLI::ValidationError naming the option, the
// value and what is allowed.
#include "cli/MakeOptions.h"

#include <CLI/CLI.hpp>

#include <string>

namespace spinnaroo {

enum TCliCommand { ccMake, ccInfo, ccFrames };

struct TCommandLine {
    TCliCommand Command = ccMake;
    TMakeOptions Make;
    std::string File; // the GIF of info and frames
    std::string Dir;  // where frames writes its files
};

// Defines the subcommands and options on `app`, storing into `line`; both
// must outlive the parse.
void DefineCommandLine(CLI::App& app, TCommandLine& line);
// What the parse of `app` leaves to check: which subcommand ran, and a fixed
// key that would clash with a drawn colour.
void FinishCommandLine(const CLI::App& app, TCommandLine& line);

} // namespace spinnaroo
