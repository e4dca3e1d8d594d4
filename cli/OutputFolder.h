#pragma once
// The folder that frames and gallery write into.
#include <string>

namespace spinnaroo {

// Creates `dir` and its parents where missing; EFOpenError names it when it
// cannot be made or is not a folder.
void CreateFolder(const std::string& dir);

} // namespace spinnaroo
