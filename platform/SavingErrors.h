#pragma once
// The messages of a save that fails, naming the file and the system's reason.
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace spinnaroo {

inline std::string SystemReason() { return std::strerror(errno); }

// Why the system, by errno, refused to create `fileName`: where it would only
// say "No such file or directory" or "Not a directory", which folder on the
// way is missing or is no folder.
std::string CreateReason(const std::string& fileName);

inline EFOpenError CreateError(const std::string& fileName, const std::string& reason)
{
    return EFOpenError("Cannot create file \"" + fileName + "\". " + reason);
}

inline EWriteError WriteError(const std::string& fileName, const std::string& reason)
{
    return EWriteError("Cannot write file \"" + fileName + "\". " + reason);
}

// Runs `write` on an open file, naming the file when it refuses bytes.
template <typename Write>
void NamingWriteErrors(TFileStream& file, const std::string& fileName, Write write)
{
    try {
        write();
    } catch (const EWriteError& error) {
        throw WriteError(fileName, file.LastError().empty() ? error.Message() : file.LastError());
    }
}

} // namespace spinnaroo
