#pragma once
// What a file name given to a save stands for.
#include <filesystem>
#include <string>

namespace spinnaroo {

// The descriptor that `fileName` names when it is /dev/stdin, /dev/stdout,
// /dev/stderr, /dev/fd/N or /proc/self/fd/N: the program's own open stream,
// which a save writes into instead of replacing what it names. -1 for any
// other name.
int DescriptorOfName(const std::string& fileName);

// The name a chain of symbolic links starting at `fileName` ends at, whether
// that file exists or not; `fileName` itself when it is no link (or a loop).
std::filesystem::path LinkTarget(const std::string& fileName);

} // namespace spinnaroo
