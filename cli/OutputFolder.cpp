/*
 * Creates an output folder and its parents. A filesystem error, or a path that ends up not being a
 * folder, becomes an EFOpenError.
 */
#include "cli/OutputFolder.h"

#include "platform/Exceptions.h"

#include <filesystem>
#include <system_error>

namespace spinnaroo {

void CreateFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        throw EFOpenError("Cannot create folder \"" + dir + "\". " + error.message());
    // Catches a path that already exists but is not a folder.
    if (!std::filesystem::is_directory(dir))
        throw EFOpenError("Cannot create folder \"" + dir + "\". Not a directory");
}

} // namespace spinnaroo
