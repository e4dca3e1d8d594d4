// spinnaroo-server: spinners over HTTP. Exit status: 0 stopped by SIGTERM or
// SIGINT, 1 a failure (cannot listen), 2 a usage error.
#include "coverage/CoverageTapeCache.h"
#include "platform/HeapReuse.h"
#include "server/RenderPool.h"
#include "server/ResponseCache.h"
#include "server/ServerCommandLine.h"
#include "server/SpinnerRoute.h"
#include "server/StatusRoutes.h"
#include "server/page/PageRoutes.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// Blocks up to this size stay with the heap once freed: the frames of every
// spinner up to 2896 px square (32 MiB of raster), and the C library's upper
// limit for blocks that may come from the heap.
constexpr int ReusedBlockBytes = 32 << 20;

void Say(const std::string& text)
{
    std::fputs(("spinnaroo-server: " + text + "\n").c_str(), stderr);
}

int Serve(const spinnaroo::TServerCommandLine& line)
{
    using namespace spinnaroo;
    TMetrics metrics;
    TResponseCache cache(static_cast<size_t>(line.CacheMB) << 20);
    coverage::KeepCoverageTapes(static_cast<size_t>(line.OutlineCacheMB) << 20);
    TRenderPool pool(line.Threads, static_cast<size_t>(line.Queue));
    const TSpinnerService service{cache, pool, metrics, line.MaxSize};
    THttpRoutes routes;
    AddSpinnerRoute(routes, service);
    AddStatusRoutes(routes, metrics, cache);
    AddDesignerPageRoutes(routes, line.MaxSize);
    THttpServer server(line.Listen, routes, metrics, line.Limits, !line.Quiet);
    Say("listening on http://" + server.LocalAddress());
    server.Run(line.Threads);
    if (const size_t cut = server.OpenConnections()) {
        // Requests still in flight hold the service's parts: leave without taking them down.
        Say(std::to_string(cut) + " connections still open after the drain time; stopped");
        std::fflush(stderr);
        std::_Exit(0);
    }
    Say("stopped");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A client that goes away while being answered must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    spinnaroo::ReuseHeapForFrames(ReusedBlockBytes);
    CLI::App app("", "spinnaroo-server");
    spinnaroo::TServerCommandLine line;
    spinnaroo::DefineServerCommandLine(app, line);
    try {
        app.parse(argc, argv);
        spinnaroo::FinishServerCommandLine(line);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(error);
        Say(std::string(error.what()) + " (see spinnaroo-server --help)");
        return ExitUsage;
    }
    try {
        return Serve(line);
    } catch (const std::exception& error) {
        Say(error.what());
        return ExitFailure;
    }
}
