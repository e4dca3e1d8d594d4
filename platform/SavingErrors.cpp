/*
 * Turns errno from a failed file creation into a message. When the system says only that something
 * is missing or is not a folder, it names the folder on the path that is missing, or the path part
 * that exists but is not a folder.
 */
#include "platform/SavingErrors.h"

#include <filesystem>
#include <system_error>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

} // namespace

std::string CreateReason(const std::string& fileName)
{
    // Read before any filesystem call, which may overwrite errno.
    const int error = errno;
    const fs::path folder = fs::path(fileName).parent_path();
    if ((error != ENOENT && error != ENOTDIR) || folder.empty())
        return std::strerror(error);
    // The deepest part of the folder's path that exists says which it is.
    std::error_code ignored;
    for (fs::path part = folder; !part.empty(); part = part.parent_path()) {
        const fs::file_status status = fs::status(part, ignored);
        if (fs::exists(status)) {
            if (!fs::is_directory(status))
                return Quoted(part) + " is not a folder";
            break;
        }
        // A root is its own parent, so stopping here ends the walk.
        if (part == part.parent_path())
            break;
    }
    // For "a/b/c.txt", where folder "a" exists but "a/b" does not, this names "a/b".
    if (!fs::is_directory(folder, ignored))
        return "The folder " + Quoted(folder) + " does not exist";
    return std::strerror(error);
}

} // namespace spinnaroo
