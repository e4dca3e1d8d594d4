/*
 * Registers /healthz, which always answers 200 "ok", and /metrics. The metrics route renders the
 * metrics text with the cache's current byte and entry counts and the coverage tape figures, and
 * marks the response no-store.
 */
#include "server/StatusRoutes.h"

namespace spinnaroo {

void AddStatusRoutes(THttpRoutes& Routes, const TMetrics& Metrics, const TResponseCache& Cache)
{
    Routes.Add("/healthz", [](const THttpRequest&, THttpRespond respond) { respond(PlainTextResponse(200, "ok")); });
    Routes.Add("/metrics", [&Metrics, &Cache](const THttpRequest&, THttpRespond respond) {
        THttpResponse response = PlainTextResponse(200, "");
        response.Headers = {{"Content-Type", "text/plain; version=0.0.4; charset=utf-8"}, {"Cache-Control", "no-store"}};
        response.Body = std::make_shared<const std::string>(
            Metrics.Text(Cache.Bytes(), Cache.Count(), coverage::CoverageTapeFigures()));
        respond(std::move(response));
    });
}

} // namespace spinnaroo
