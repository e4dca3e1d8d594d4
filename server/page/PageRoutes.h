#pragma once
// The designer page's routes: the page itself at "/" and its style sheet and
// script under /page/.
#include "server/Routes.h"

namespace spinnaroo {

// `MaxSize` is the largest size the service's spinner route draws.
void AddDesignerPageRoutes(THttpRoutes& Routes, int MaxSize);

} // namespace spinnaroo
