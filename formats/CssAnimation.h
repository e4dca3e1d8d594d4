#pragma once
// What the spinners drawn by a browser's CSS (the SVG, the HTML snippet, the
// sprite sheet) share: the rule that slows them down for readers who ask for
// reduced motion, and the name that keeps one drawing's rules to itself.
#include <string>
#include <vector>

namespace spinnaroo {

// Where the reader asks for reduced motion the spinner turns this many times
// slower rather than stopping, which would look broken.
inline constexpr int ReducedMotionSlowdown = 4;

// "@media(prefers-reduced-motion:reduce){SELECTOR{animation-duration:...}}"
// with each of the animations' durations, in milliseconds, made slower.
std::string ReducedMotionRule(const std::string& Selector, const std::vector<long long>& DurationsMs);

// `Prefix` and five base-36 digits of the FNV-1a hash of `Text`: the same
// drawing gets the same name, another drawing another one.
std::string HashedName(const std::string& Prefix, const std::string& Text);

} // namespace spinnaroo
