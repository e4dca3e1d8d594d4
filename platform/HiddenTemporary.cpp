#include "platform/HiddenTemporary.h"

#include "platform/InterruptCleanup.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;

// Saves of one file at the same time each take a name of their own.
constexpr int kNames = 8;
// What of the saved name shows in the hidden one: the rest is hashed, so that
// "." + kShownBytes + the 28 bytes of the suffix stay under 255.
constexpr size_t kShownBytes = 200;
constexpr const char* kSuffix = ".spinnaroo-save";

uint32_t NameHash(const std::string& name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

// The first `bytes` bytes of `name`, not cutting a UTF-8 character in two.
std::string Start(const std::string& name, size_t bytes)
{
    if (name.size() <= bytes)
        return name;
    while (bytes > 0 && (static_cast<uint8_t>(name[bytes]) & 0xC0) == 0x80)
        --bytes;
    return name.substr(0, bytes);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes `path` if it is a file left by a save that is gone: one that no
// save holds locked. Links and anything but regular files are left alone.
void RemoveIfStale(const fs::path& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (handle < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(handle, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named))
        ::unlink(path.c_str());
    ::close(handle);
}

// Locks a file just made. Another save that took it for stale between its
// making and the lock removed it, or holds the lock: either way it is given
// up. A file system without locks leaves it unlocked.
bool LockNew(int handle)
{
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK && errno != EINTR;
    struct stat opened {};
    return ::fstat(handle, &opened) == 0 && opened.st_nlink > 0;
}

} // namespace

fs::path HiddenTemporaryName(const fs::path& target, int number)
{
    const std::string name = target.filename().string();
    char hash[16];
    std::snprintf(hash, sizeof hash, ".%08x-%d", NameHash(name), number);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return folder / ("." + Start(name, kShownBytes) + hash + kSuffix);
}

THiddenTemporary::THiddenTemporary(const fs::path& target)
{
    for (int number = 0; number < kNames; ++number)
        RemoveIfStale(HiddenTemporaryName(target, number));
    // A name that exists is never opened: a link planted there must not redirect the save.
    for (int number = 0; number < kNames; ++number) {
        FPath = HiddenTemporaryName(target, number);
        FHandle = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FHandle < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        if (LockNew(FHandle))
            break;
        ::close(FHandle);
        FHandle = -1;
    }
    if (FHandle < 0) {
        errno = EEXIST;
        return;
    }
    FTicket = RemoveOnInterrupt(FPath.string());
}

THiddenTemporary::~THiddenTemporary()
{
    if (FHandle < 0)
        return;
    if (!FRenamed)
        ::unlink(FPath.c_str());
    ForgetOnInterrupt(FTicket);
    ::close(FHandle);
}

bool THiddenTemporary::RenameOver(const fs::path& target)
{
    if (std::rename(FPath.c_str(), target.c_str()) != 0)
        return false;
    FRenamed = true;
    ForgetOnInterrupt(FTicket);
    FTicket = -1;
    return true;
}

} // namespace spinnaroo
