/*
 * Declares spinnaroo-server's options on a CLI11 app, binding each one to a field of
 * TServerCommandLine, then turns what the parse left there into the forms the server uses.
 * DefineServerCommandLine must run before parsing and FinishServerCommandLine after a successful
 * parse. The second function fills in the thread count when none was given and turns the timeouts,
 * given in seconds, into millisecond durations in Limits. The build must define SPINNAROO_VERSION,
 * which --version prints.
 */
#include "server/ServerCommandLine.h"

#include "options/SpinnerOptions.h"
#include "platform/SideBySide.h"

#include <cmath>

#ifndef SPINNAROO_VERSION
#error "SPINNAROO_VERSION must be defined by the build"
#endif

namespace spinnaroo {

namespace {

// Rounds to the nearest millisecond: 1.5 s gives 1500 ms, while a --drain under half a millisecond
// (its range starts at 0) gives 0 ms.
std::chrono::milliseconds Milliseconds(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

} // namespace

void DefineServerCommandLine(CLI::App& app, TServerCommandLine& line)
{
    app.description("Serve spinners over HTTP: GET /v1/spinner.gif (or .png for APNG, .webp, .svg, .html) with the "
                    "options of spinnaroo-cli make as URL parameters, as in "
                    "/v1/spinner.gif?size=64&pattern=ring&fore=navy&smooth");
    app.set_version_flag("--version", std::string("spinnaroo-server ") + SPINNAROO_VERSION);
    // Any option given twice makes the parse throw instead of keeping one value; this holds for
    // every option added after this line.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    app.add_option("--listen", line.Listen, "Address and port to listen on; port 0 takes a free one")
        ->type_name("ADDR:PORT")
        ->capture_default_str();
    // The help text shows the core count computed now, while the stored default stays 0 until
    // FinishServerCommandLine replaces it.
    app.add_option("--threads", line.Threads, "Threads that answer requests, and as many that make spinners")
        ->check(CLI::Range(1, 256))
        ->type_name("N")
        ->default_str("the cores, " + std::to_string(CoresToUse()) + " here");
    // The value is in megabytes; main shifts it left by 20 to get bytes, so the upper bound keeps
    // that product at 2^40.
    app.add_option("--cache-mb", line.CacheMB, "Memory for finished responses, least recently used out first; 0 "
                                               "makes every spinner afresh")
        ->check(CLI::Range(0, 1 << 20))
        ->type_name("MB")
        ->capture_default_str();
    app.add_option("--outline-cache-mb", line.OutlineCacheMB,
                   "Memory for the outlines of recently made designs up to 256 px, so that the same design in "
                   "other colours is made without working them out again; 0 keeps none")
        ->check(CLI::Range(0, 1 << 20))
        ->type_name("MB")
        ->capture_default_str();
    // This bounds only the service's own limit; each URL's size is compared against it in
    // ReadSpinnerQuery, which answers 400 above it.
    app.add_option("--max-size", line.MaxSize, "Largest size a URL may ask for, in pixels; larger sizes get 400")
        ->check(CLI::Range(MinSpinnerSize, MaxSpinnerSize))
        ->type_name("N")
        ->capture_default_str();
    app.add_option("--queue", line.Queue, "Spinners that may wait for a free thread; past them 503 with Retry-After")
        ->check(CLI::Range(0, 1 << 20))
        ->type_name("N")
        ->capture_default_str();
    app.add_option("--max-url", line.Limits.MaxTargetBytes, "Longest URL (path and query) taken; longer ones get 414")
        ->check(CLI::Range(64, 1 << 20))
        ->type_name("BYTES")
        ->capture_default_str();
    app.add_option("--max-header", line.Limits.MaxHeaderBytes, "Most header bytes a request may send; more gets 431")
        ->check(CLI::Range(256, 1 << 20))
        ->type_name("BYTES")
        ->capture_default_str();
    // The range starts above zero, so the read timeout is at least 10 ms after conversion.
    app.add_option("--timeout", line.ReadTimeoutSeconds,
                   "Seconds a client has to send a whole request, and to take the answer; slower or idle "
                   "connections are closed")
        ->check(CLI::Range(0.01, 3600.0))
        ->type_name("SECONDS")
        ->capture_default_str();
    app.add_option("--drain", line.DrainSeconds,
                   "On SIGTERM or SIGINT: seconds the requests in flight have to finish before the exit")
        ->check(CLI::Range(0.0, 3600.0))
        ->type_name("SECONDS")
        ->capture_default_str();
    // main passes !Quiet to the server as its access-log switch.
    app.add_flag("-q,--quiet", line.Quiet, "No access log (one line per request on standard error)");
    app.footer("Parameters: pattern, size, msec, deg, fore, back, opaque, key, smooth, optimize, with the values "
               "spinnaroo-cli make takes (see spinnaroo-cli make --help); opaque, smooth and optimize need no "
               "value. Without key, the transparent key colour follows from the other parameters, so the same "
               "URL gives the same bytes. Other paths: /healthz (200 ok) and /metrics (Prometheus text).\n\n"
               "Example:\n  spinnaroo-server --listen 0.0.0.0:8080 --cache-mb 256\n"
               "  curl -o ring.gif 'http://127.0.0.1:8080/v1/spinner.gif?size=64&pattern=ring&fore=navy&smooth'");
}

// Runs after parsing; a non-zero Threads is kept, and both durations are recomputed from the
// seconds each time.
void FinishServerCommandLine(TServerCommandLine& line)
{
    if (line.Threads == 0)
        line.Threads = CoresToUse();
    line.Limits.ReadTimeout = Milliseconds(line.ReadTimeoutSeconds);
    line.Limits.DrainTimeout = Milliseconds(line.DrainSeconds);
}

} // namespace spinnaroo
