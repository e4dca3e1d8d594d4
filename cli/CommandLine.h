#pragma once
// The command line of spinnaroo-cli: its commands, options and help, read
// with CLI11. Bad values raise CLI::ValidationError naming the option, the
// value as typed and what is allowed; UsageMessage words every other error.
#include "cli/FormatOptions.h"
#include "options/MakeOptions.h"

#include <CLI/CLI.hpp>

#include <string>

namespace spinnaroo {

enum TCliCommand { ccMake, ccInfo, ccFrames, ccGallery };

struct TCommandLine {
    TCliCommand Command = ccMake;
    TMakeOptions Make; // make, and gallery but for the pattern and the output
    std::string File;  // the GIF of info and frames
    std::string Dir;   // where frames and gallery write their files
    TFrameFileFormat FramesFormat = ffPng;
    bool Overwrite = false; // frames may remove the frame files of an earlier run
    bool Quiet = false;
};

// Defines the commands and options on `app`, storing into `line`; both
// must outlive the parse.
void DefineCommandLine(CLI::App& app, TCommandLine& line);
// What the parse of `app` leaves to check: which command ran, options given
// twice, and options that contradict each other or the output.
void FinishCommandLine(const CLI::App& app, TCommandLine& line);

} // namespace spinnaroo
