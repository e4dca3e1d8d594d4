#pragma once
// gzip compression of whole responses, through zlib.
#include <string>
#include <string_view>

namespace spinnaroo {

// `Text` as one gzip member, at the best compression (done once per response, then cached).
std::string Gzip(std::string_view Text);

} // namespace spinnaroo
