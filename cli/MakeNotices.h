#pragma once
// What make says before it draws: a warning when the spinner cannot be seen,
// a note when the file cannot keep the delay asked for or its format makes no
// use of an option given.
#include "cli/Console.h"
#include "options/MakeOptions.h"

namespace spinnaroo {

void TellAboutMake(const TMakeOptions& options, const TConsole& console);
// The notes on the design alone: a thickness made smaller to stay in the
// frame, options the pattern has no use for.
void TellAboutDesign(const TMakeOptions& options, const TConsole& console);

} // namespace spinnaroo
