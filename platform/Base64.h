#pragma once
// Bytes as base64 text (RFC 4648, with padding), as data: URLs carry them.
#include <cstdint>
#include <string>
#include <vector>

namespace spinnaroo {

std::string Base64(const std::vector<uint8_t>& Bytes);

} // namespace spinnaroo
