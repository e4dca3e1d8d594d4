#include "platform/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace spinnaroo {

namespace {

// The names of the file's extended attributes; false where they cannot be listed.
bool AttributeNames(int handle, std::vector<std::string>& names)
{
    names.clear();
    for (;;) {
        const ssize_t size = ::flistxattr(handle, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        std::vector<char> list(static_cast<size_t>(size));
        const ssize_t got = ::flistxattr(handle, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew in between
        if (got < 0)
            return false;
        for (size_t at = 0; at < static_cast<size_t>(got); at += std::strlen(list.data() + at) + 1)
            names.emplace_back(list.data() + at);
        return true;
    }
}

bool AttributeValue(int handle, const std::string& name, std::vector<char>& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(handle, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t got = ::fgetxattr(handle, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.resize(static_cast<size_t>(got));
        return true;
    }
}

// The new file ends with the old one's attributes and no others. Those it
// already has with the same value (a security label given by the folder) are
// left as they are, so that only real differences need the right to change them.
bool TakeOverExtendedAttributes(int handle, int oldHandle)
{
    std::vector<std::string> oldNames;
    std::vector<std::string> newNames;
    if (!AttributeNames(oldHandle, oldNames) || !AttributeNames(handle, newNames))
        return false;
    std::vector<char> oldValue;
    std::vector<char> newValue;
    for (const std::string& name : oldNames) {
        if (!AttributeValue(oldHandle, name, oldValue))
            return false;
        if (AttributeValue(handle, name, newValue) && newValue == oldValue)
            continue;
        if (::fsetxattr(handle, name.c_str(), oldValue.data(), oldValue.size(), 0) != 0)
            return false;
    }
    for (const std::string& name : newNames) {
        bool kept = false;
        for (const std::string& oldName : oldNames)
            kept = kept || oldName == name;
        if (!kept && ::fremovexattr(handle, name.c_str()) != 0)
            return false;
    }
    return true;
}

} // namespace

bool TakeOverAttributes(int handle, int oldHandle, const struct stat& old)
{
    struct stat made {};
    if (::fstat(handle, &made) != 0)
        return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(handle, old.st_uid, old.st_gid) != 0)
        return false;
    // The mode last: a change of owner clears the set-user-ID and set-group-ID
    // bits, and an access control list sets the mode's group bits.
    return TakeOverExtendedAttributes(handle, oldHandle) && ::fchmod(handle, old.st_mode & 07777) == 0;
}

} // namespace spinnaroo
