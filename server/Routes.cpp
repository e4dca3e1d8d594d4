/*
 * Holds routes in the order they were added and picks one per request. An exact path match is
 * returned at once; otherwise the longest matching prefix wins. Dispatch then refuses methods
 * other than GET and HEAD before calling the handler.
 */
#include "server/Routes.h"

namespace spinnaroo {

void THttpRoutes::Add(std::string Path, THttpHandler Handler)
{
    FRoutes.push_back({std::move(Path), false, std::move(Handler)});
}

void THttpRoutes::AddPrefix(std::string Prefix, THttpHandler Handler)
{
    FRoutes.push_back({std::move(Prefix), true, std::move(Handler)});
}

const THttpRoutes::TRoute* THttpRoutes::Find(const std::string& Path) const
{
    const TRoute* found = nullptr;
    for (const TRoute& route : FRoutes) {
        // An exact route wins even over a longer prefix seen earlier; between equal-length
        // prefixes the first added stays, since the comparison is strict.
        if (!route.IsPrefix && route.Path == Path)
            return &route;
        // The longest prefix is the most particular.
        if (route.IsPrefix && Path.starts_with(route.Path) && (!found || route.Path.size() > found->Path.size()))
            found = &route;
    }
    return found;
}

void THttpRoutes::Dispatch(const THttpRequest& Request, const THttpRespond& Respond) const
{
    const TRoute* route = Find(Request.Path);
    if (!route) {
        Respond(PlainTextResponse(404, "'" + Request.Path + "' is not here; spinners are at /v1/spinner.gif, "
                                                           ".png, .webp, .svg and .html"));
        return;
    }
    // The method is checked only after a route is found, so an unknown path gets 404 even for
    // POST.
    if (Request.Method != "GET" && Request.Method != "HEAD") {
        THttpResponse refusal = PlainTextResponse(405, Request.Method + " is not allowed here; use GET or HEAD");
        refusal.Headers.emplace_back("Allow", "GET, HEAD");
        Respond(std::move(refusal));
        return;
    }
    route->Handler(Request, Respond);
}

} // namespace spinnaroo
