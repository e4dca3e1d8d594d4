/*
 * Builds the reduced-motion media rule from animation durations and derives short, repeatable
 * names by hashing a drawing's text.
 */
#include "formats/CssAnimation.h"

#include <cstdint>

namespace spinnaroo {

std::string ReducedMotionRule(const std::string& Selector, const std::vector<long long>& DurationsMs)
{
    std::string durations;
    for (const long long duration : DurationsMs)
        durations += (durations.empty() ? "" : ",") + std::to_string(duration * ReducedMotionSlowdown) + "ms";
    return "@media(prefers-reduced-motion:reduce){" + Selector + "{animation-duration:" + durations + "}}";
}

std::string HashedName(const std::string& Prefix, const std::string& Text)
{
    uint32_t hash = 2166136261u;
    for (const char c : Text)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    std::string name = Prefix;
    // Digits are taken from the hash's low end, giving 36^5 possible names, so distinct texts can
    // still share one.
    for (int digit = 0; digit < 5; ++digit, hash /= 36)
        name += "0123456789abcdefghijklmnopqrstuvwxyz"[hash % 36];
    return name;
}

} // namespace spinnaroo
