#pragma once
// The service's route table: which handler answers which path. The spinner
// API, /healthz and /metrics are routes like any page a later part adds
// (`/`, `/static/...`).
#include "server/Http.h"

#include <string>
#include <vector>

namespace spinnaroo {

// Answers a request whose path and method the table has matched.
using THttpHandler = std::function<void(const THttpRequest& Request, THttpRespond Respond)>;

class THttpRoutes {
public:
    // The handler of exactly `Path`, for GET and HEAD (a HEAD response is the
    // GET one without its body: the server drops it).
    void Add(std::string Path, THttpHandler Handler);
    // The handler of every path that starts with `Prefix` ("/static/"); an
    // exact route of the same path wins.
    void AddPrefix(std::string Prefix, THttpHandler Handler);

    // 404 for a path no route takes, 405 with Allow for a method other than GET and HEAD.
    void Dispatch(const THttpRequest& Request, const THttpRespond& Respond) const;

private:
    struct TRoute {
        std::string Path;
        bool IsPrefix;
        THttpHandler Handler;
    };
    const TRoute* Find(const std::string& Path) const;

    std::vector<TRoute> FRoutes;
};

} // namespace spinnaroo
