#pragma once
// /healthz and /metrics.
#include "server/Metrics.h"
#include "server/ResponseCache.h"
#include "server/Routes.h"

namespace spinnaroo {

// Adds both routes to `Routes`; `Metrics` and `Cache` must outlive them.
void AddStatusRoutes(THttpRoutes& Routes, const TMetrics& Metrics, const TResponseCache& Cache);

} // namespace spinnaroo
