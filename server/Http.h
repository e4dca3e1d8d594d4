#pragma once
// A request as the service's routes see it, and the response they give, free
// of the HTTP library so that a route is plain code.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spinnaroo {

using THeaders = std::vector<std::pair<std::string, std::string>>;

struct THttpRequest {
    std::string Method; // "GET", "HEAD", ...
    std::string Path;   // the target before '?', as sent
    std::string Query;  // the target after '?', as sent; empty without one
    THeaders Headers;

    // The value of the first header of that name (any letter case); empty when there is none.
    std::string Header(std::string_view Name) const;
};

struct THttpResponse {
    unsigned Status = 200;
    // Besides Content-Length, which the server sets from the body.
    THeaders Headers;
    // Shared with the cache where it comes from there; never null.
    std::shared_ptr<const std::string> Body = std::make_shared<const std::string>();
    // The file format a spinner response is in ("gif"), for the metrics; empty for other routes.
    std::string Format;
};

// Hands the response back; may be called from any thread, exactly once.
using THttpRespond = std::function<void(THttpResponse)>;

// A response with a plain-text body, not to be cached: errors, /healthz.
THttpResponse PlainTextResponse(unsigned Status, std::string Text);

} // namespace spinnaroo
