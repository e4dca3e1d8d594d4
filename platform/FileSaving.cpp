#include "platform/FileSaving.h"

#include "platform/FileAttributes.h"
#include "platform/HiddenTemporary.h"
#include "platform/InPlaceWriting.h"
#include "platform/SavingErrors.h"
#include "platform/SaveTargets.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;
using TWrite = std::function<void(TStream&)>;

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

private:
    int FHandle;
};

// Writes into an open descriptor from where it stands, as into standard
// output: nothing is truncated or replaced.
void WriteIntoStream(int handle, const std::string& fileName, const TWrite& write)
{
    TFileStream file(handle, fileName);
    NamingWriteErrors(file, fileName, [&] { write(file); });
}

// A write error that only shows when the file is closed (a full disk on a
// network file system) shows on closing a second handle of it; the first
// keeps the hidden file locked.
void CloseChecked(int handle, const std::string& fileName)
{
    const int copy = ::dup(handle);
    if (copy < 0 || ::close(copy) != 0)
        throw WriteError(fileName, SystemReason());
}

bool RefusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// The existing file that a save replaces: its handle and what it was.
struct TOldFile {
    int Handle;
    struct stat Status;
};

// Writes a complete file under a hidden name and renames it over `target`.
// Replacing an existing file (`old` set) waits for the new bytes to reach the
// disk before the rename, so that a crash leaves either file, never a mix; a
// new file has nothing to lose and does not wait. Returns false, leaving
// everything as it was, where the old file cannot be replaced with all it had:
// the folder lets no file be made or replaced there, or the new file cannot
// take the old one's owner, group or attributes.
bool WriteBesideAndRename(const fs::path& target, const std::string& fileName, const TOldFile* old,
                          const TWrite& write)
{
    THiddenTemporary temporary(target);
    if (!temporary.Valid()) {
        if (old != nullptr && RefusedByFolder(errno))
            return false;
        throw CreateError(fileName, CreateReason(fileName));
    }
    if (old != nullptr && !TakeOverAttributes(temporary.Handle(), old->Handle, old->Status))
        return false;
    TFileStream file(temporary.Handle(), fileName);
    NamingWriteErrors(file, fileName, [&] { write(file); });
    if (old != nullptr && ::fsync(temporary.Handle()) != 0)
        throw WriteError(fileName, SystemReason());
    CloseChecked(temporary.Handle(), fileName);
    if (!temporary.RenameOver(target)) {
        // A sticky folder lets only a file's owner replace it.
        if (old != nullptr && RefusedByFolder(errno))
            return false;
        throw CreateError(fileName, CreateReason(fileName));
    }
    return true;
}

// A link to a file that does not exist yet: the file is created through the
// link, as opening it for writing would, then written as a new file where the
// link points. A failed save removes the file it created.
void WriteThroughLink(const fs::path& target, const std::string& fileName, const TWrite& write)
{
    TOwnedHandle created(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
    if (!created.Valid())
        throw CreateError(fileName, CreateReason(fileName));
    try {
        WriteBesideAndRename(target, fileName, nullptr, write);
    } catch (...) {
        ::unlink(target.c_str());
        throw;
    }
}

} // namespace

void WriteFileSafely(const std::string& fileName, const TWrite& write)
{
    if (const int descriptor = DescriptorOfName(fileName); descriptor >= 0) {
        WriteIntoStream(descriptor, fileName, write);
        return;
    }
    const fs::path target = LinkTarget(fileName);
    // Opening the file for writing asks the system the question itself: a
    // read-only file is refused here exactly as writing into it would be.
    TOwnedHandle handle(::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!handle.Valid()) {
        if (errno != ENOENT)
            throw CreateError(fileName, CreateReason(fileName));
        if (target == fs::path(fileName))
            WriteBesideAndRename(target, fileName, nullptr, write);
        else
            WriteThroughLink(target, fileName, write);
        return;
    }
    TOldFile old{handle.Get(), {}};
    if (::fstat(handle.Get(), &old.Status) != 0)
        throw CreateError(fileName, CreateReason(fileName));
    if (!S_ISREG(old.Status.st_mode)) {
        WriteIntoStream(handle.Get(), fileName, write);
        return;
    }
    // A file with other names keeps them.
    if (old.Status.st_nlink > 1 || !WriteBesideAndRename(target, fileName, &old, write))
        WriteInPlace(handle.Get(), fileName, write);
}

void SyncFolder(const std::string& folder)
{
    TOwnedHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // One sync of the folder's file system covers every file written into it.
    if (!handle.Valid() || ::syncfs(handle.Get()) != 0)
        throw EWriteError("Cannot write folder \"" + folder + "\". " + SystemReason());
}

} // namespace spinnaroo
