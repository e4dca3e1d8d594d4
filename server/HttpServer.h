#pragma once
// The HTTP/1.1 server under the routes, on Boost.Beast: asynchronous, so a
// slow client holds a socket and a few buffers, never a thread. Each request
// must arrive whole within the read timeout, headers within their size limit;
// keep-alive connections wait for their next request as long.
#include "server/Metrics.h"
#include "server/Routes.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace spinnaroo {

struct THttpLimits {
    size_t MaxTargetBytes = 2048; // longer request targets get 414
    size_t MaxHeaderBytes = 8192; // request line and headers; more gets 431
    std::chrono::milliseconds ReadTimeout{10000};
    std::chrono::milliseconds DrainTimeout{10000}; // for requests in flight at a stop
};

class THttpServer {
public:
    // Listens on `Address` ("127.0.0.1:8080"; port 0 takes a free one) at once.
    THttpServer(const std::string& Address, const THttpRoutes& Routes, TMetrics& Metrics, THttpLimits Limits,
                bool AccessLog);
    ~THttpServer();

    // The address listened on, with the port taken: "127.0.0.1:8080".
    std::string LocalAddress() const;
    // Serves on `Threads` threads until SIGTERM or SIGINT, then stops
    // accepting, lets the requests in flight finish (up to the drain
    // timeout) and returns.
    void Run(int Threads);
    // Connections still open: after Run, those the drain timeout cut short.
    size_t OpenConnections() const;

private:
    class TImpl;
    std::unique_ptr<TImpl> FImpl;
};

} // namespace spinnaroo
