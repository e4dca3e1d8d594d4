#pragma once
// The command line of spinnaroo-server, read with CLI11.
#include "server/HttpServer.h"

#include <CLI/CLI.hpp>

#include <string>

namespace spinnaroo {

struct TServerCommandLine {
    std::string Listen = "127.0.0.1:8080";
    int Threads = 0; // 0: the cores this process may use
    int CacheMB = 64;
    int OutlineCacheMB = 16;
    int MaxSize = 1024;
    int Queue = 64;
    double ReadTimeoutSeconds = 10;
    double DrainSeconds = 10;
    THttpLimits Limits;
    bool Quiet = false;
};

// Defines the options on `app`, storing into `line`; both must outlive the parse.
void DefineServerCommandLine(CLI::App& app, TServerCommandLine& line);
// The limits from the times read.
void FinishServerCommandLine(TServerCommandLine& line);

} // namespace spinnaroo
