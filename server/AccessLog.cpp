#include "server/AccessLog.h"

#include <cstdio>
#include <string>

namespace spinnaroo {

void LogRequest(std::string_view Method, std::string_view Target, unsigned Status, size_t Bytes,
                double Milliseconds)
{
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " %u %zu %.2f\n", Status, Bytes, Milliseconds);
    const std::string line = std::string(Method) + ' ' + std::string(Target) + numbers;
    // One write per line, so lines from several threads do not mix.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace spinnaroo
