/*
 * Maps a save's file name to what it stands for. DescriptorOfName recognizes the names of the
 * program's own descriptors from the text alone, after lexical normalization. LinkTarget follows
 * symbolic links with readlink to the last name in the chain.
 */
#include "platform/SaveTargets.h"

#include <charconv>
#include <climits>
#include <string_view>
#include <unistd.h>

namespace spinnaroo {

namespace fs = std::filesystem;

int DescriptorOfName(const std::string& fileName)
{
    // Normalizing folds repeated slashes and dot parts: "/dev//fd/./3" becomes "/dev/fd/3".
    const std::string name = fs::path(fileName).lexically_normal().string();
    if (name == "/dev/stdin")
        return STDIN_FILENO;
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.size() <= folder.size() || name.compare(0, folder.size(), folder) != 0)
            continue;
        int descriptor = -1;
        const char* digits = name.data() + folder.size();
        const char* end = name.data() + name.size();
        const auto [stop, error] = std::from_chars(digits, end, descriptor);
        // The whole rest must be a non-negative number that fits an int: "/dev/fd/3x" and
        // "/dev/fd/-1" give -1.
        if (error == std::errc() && stop == end && descriptor >= 0)
            return descriptor;
    }
    return -1;
}

fs::path LinkTarget(const std::string& fileName)
{
    // As many links as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    fs::path name = fileName;
    for (int links = 0; links < kMostLinks; ++links) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
        // A failed readlink means the name is not a link, or is missing, so the chain ends there;
        // a target that fills the buffer may be cut short and is not followed.
        if (length < 0 || length == static_cast<ssize_t>(sizeof target))
            return name;
        const fs::path next(std::string(target, static_cast<size_t>(length)));
        // A relative target is resolved against the link's folder: "/a/b" pointing to "c" gives
        // "/a/c".
        name = next.is_absolute() ? next : name.parent_path() / next;
    }
    // Still linking after 40 steps is taken as a loop.
    return fileName;
}

} // namespace spinnaroo
