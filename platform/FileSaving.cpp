#include "platform/FileSaving.h"

#include "platform/Exceptions.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;
using TWrite = std::function<void(TStream&)>;

std::string SystemReason() { return std::strerror(errno); }

std::string CreateError(const std::string& fileName, const std::string& reason)
{
    return "Cannot create file \"" + fileName + "\". " + reason;
}

std::string WriteError(const std::string& fileName, const std::string& reason)
{
    return "Cannot write file \"" + fileName + "\". " + reason;
}

// An open handle, closed when it goes.
class TOwnedHandle {
public:
    explicit TOwnedHandle(int handle) : FHandle(handle) {}
    ~TOwnedHandle()
    {
        if (FHandle >= 0)
            ::close(FHandle);
    }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;

    int Get() const { return FHandle; }
    bool Valid() const { return FHandle >= 0; }
    // Closes now; false when the system reports a write error that only shows at closing.
    bool Close() { return ::close(std::exchange(FHandle, -1)) == 0; }

private:
    int FHandle;
};

// Runs `write` on an open file, naming the file when it refuses bytes.
template <typename Write>
void NamingWriteErrors(TFileStream& file, const std::string& fileName, Write write)
{
    try {
        write();
    } catch (const EWriteError& error) {
        throw EWriteError(WriteError(fileName, file.LastError().empty() ? error.Message() : file.LastError()));
    }
}

void PutOnDisk(int handle, const std::string& fileName)
{
    if (::fsync(handle) != 0)
        throw EWriteError(WriteError(fileName, SystemReason()));
}

// Overwrites an open file from its start. The whole stream is built in memory
// first, so that only the final writes can leave the file half-made.
void WriteInPlace(int handle, const std::string& fileName, const TWrite& write, bool regularFile)
{
    TFileStream file(handle, fileName);
    NamingWriteErrors(file, fileName, [&] {
        TMemoryStream bytes;
        write(bytes);
        file.WriteBuffer(bytes.Memory(), bytes.Size());
    });
    if (!regularFile)
        return;
    if (::ftruncate(handle, static_cast<off_t>(file.Position())) != 0)
        throw EWriteError(WriteError(fileName, SystemReason()));
    PutOnDisk(handle, fileName);
}

// Creates a file under a hidden name beside `target`, so that the final rename
// stays on one file system. Never opens a name that exists already: a link
// planted there must not redirect the save. Returns -1 with errno on failure.
int CreateTemporary(const fs::path& target, fs::path& temporary)
{
    static std::atomic<unsigned> counter{0};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        temporary = folder / name;
        const int handle = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    return -1;
}

// The new file takes the old one's owner and group where the system allows
// (the group alone when only that is allowed), then its mode: a change of
// owner clears the set-user-ID and set-group-ID bits.
void TakeOverOwnerAndMode(int handle, const struct stat& old)
{
    if (::fchown(handle, old.st_uid, old.st_gid) != 0 && ::fchown(handle, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not allowed: the file becomes ours, as a new file would.
    }
    ::fchmod(handle, old.st_mode & 07777);
}

bool RefusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Writes a complete file under a hidden name and renames it over `target`.
// Replacing an existing file (`old` set) waits for the new bytes to reach the
// disk before the rename, so that a crash leaves either file, never a mix; a
// new file has nothing to lose and does not wait. Returns false, leaving
// everything as it was, where the folder lets no file be made or replaced.
bool WriteBesideAndRename(const fs::path& target, const std::string& fileName, const struct stat* old,
                          const TWrite& write)
{
    fs::path temporary;
    TOwnedHandle handle(CreateTemporary(target, temporary));
    if (!handle.Valid()) {
        if (old != nullptr && RefusedByFolder(errno))
            return false;
        throw EFOpenError(CreateError(fileName, SystemReason()));
    }
    try {
        if (old != nullptr)
            TakeOverOwnerAndMode(handle.Get(), *old);
        TFileStream file(handle.Get(), fileName);
        NamingWriteErrors(file, fileName, [&] { write(file); });
        if (old != nullptr)
            PutOnDisk(handle.Get(), fileName);
        if (!handle.Close())
            throw EWriteError(WriteError(fileName, SystemReason()));
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            // A sticky folder lets only a file's owner replace it.
            const int error = errno;
            if (old != nullptr && RefusedByFolder(error)) {
                ::unlink(temporary.c_str());
                return false;
            }
            throw EFOpenError(CreateError(fileName, std::strerror(error)));
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return true;
}

} // namespace

void WriteFileSafely(const std::string& fileName, const TWrite& write)
{
    // Saving through a link replaces the file it points to, not the link.
    std::error_code ignored;
    const fs::path target =
        fs::is_symlink(fileName, ignored) ? fs::weakly_canonical(fileName, ignored) : fs::path(fileName);

    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        WriteBesideAndRename(target, fileName, nullptr, write);
        return;
    }
    if (S_ISDIR(old.st_mode))
        throw EFOpenError(CreateError(fileName, "Is a directory"));
    // Opening the file for writing asks the system the question itself: a
    // read-only file is refused here exactly as writing into it would be.
    TOwnedHandle handle(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!handle.Valid() || ::fstat(handle.Get(), &old) != 0)
        throw EFOpenError(CreateError(fileName, SystemReason()));
    // Devices and pipes are written into; a file with other names keeps them.
    const bool regularFile = S_ISREG(old.st_mode);
    if (!regularFile || old.st_nlink > 1 || !WriteBesideAndRename(target, fileName, &old, write))
        WriteInPlace(handle.Get(), fileName, write, regularFile);
}

void SyncFolder(const std::string& folder)
{
    TOwnedHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // One sync of the folder's file system covers every file written into it.
    if (!handle.Valid() || ::syncfs(handle.Get()) != 0)
        throw EWriteError("Cannot write folder \"" + folder + "\". " + SystemReason());
}

} // namespace spinnaroo
