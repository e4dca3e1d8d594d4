#pragma once
// GET /v1/spinner.{gif,png,webp,svg,html}?...: a spinner made from its URL, from
// the cache when it was made before, else on the render pool.
#include "server/Metrics.h"
#include "server/RenderPool.h"
#include "server/ResponseCache.h"
#include "server/Routes.h"

namespace spinnaroo {

// The path every spinner URL starts with; the format's extension follows.
inline constexpr const char* SpinnerPathPrefix = "/v1/spinner.";

struct TSpinnerService {
    TResponseCache& Cache;
    TRenderPool& Pool;
    TMetrics& Metrics;
    int MaxSize; // the largest size, in pixels, a URL may ask for
};

// Adds the spinner route to `Routes`; `Service` must outlive them.
void AddSpinnerRoute(THttpRoutes& Routes, const TSpinnerService& Service);

} // namespace spinnaroo
