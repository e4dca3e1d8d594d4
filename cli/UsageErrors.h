#pragma once
// Usage errors in our own words: CLI11 reports what went wrong in its terms
// ("At Most 1 required but received 2"); this says it as the user needs it.
#include <CLI/CLI.hpp>

#include <string>

namespace spinnaroo {

// One line naming the option or argument at fault, ending with where the
// help is, for a parse of `app` that raised `error`.
std::string UsageMessage(const CLI::ParseError& error, const CLI::App& app);

} // namespace spinnaroo
