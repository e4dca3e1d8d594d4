#pragma once
// One line per answered request on standard error:
// "GET /v1/spinner.gif?size=64 200 1234 0.42" (method, target, status, body
// bytes sent, milliseconds from the request read to the answer sent).
#include <cstddef>
#include <string_view>

namespace spinnaroo {

void LogRequest(std::string_view Method, std::string_view Target, unsigned Status, size_t Bytes,
                double Milliseconds);

} // namespace spinnaroo
