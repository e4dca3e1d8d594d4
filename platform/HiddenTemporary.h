#pragma once
// The hidden file a save writes before renaming it over the file it saves.
//
// Its name is made from the saved file's name: a dot, the start of that name,
// a hash of the whole of it and a number, so that it stays within the longest
// name a folder allows whatever the saved name's length. While a save writes
// it, the file is locked; a file of such a name that nobody holds locked was
// left behind by a save that was killed, and the next save of the same file
// removes it.
#include <filesystem>
#include <string>

namespace spinnaroo {

class THiddenTemporary {
public:
    // Creates the file beside `target` (mode 0666 less the umask), removing
    // stale ones of the same saved file first. Raises nothing: Valid() is
    // false, with errno set, when no file could be made.
    explicit THiddenTemporary(const std::filesystem::path& target);
    // Removes the file unless it was renamed into place.
    ~THiddenTemporary();
    THiddenTemporary(const THiddenTemporary&) = delete;
    THiddenTemporary& operator=(const THiddenTemporary&) = delete;

    bool Valid() const { return FHandle >= 0; }
    // Open for writing, and locked as long as this object lives.
    int Handle() const { return FHandle; }
    const std::filesystem::path& Path() const { return FPath; }
    // Renames the file over `target`; false with errno set on failure.
    bool RenameOver(const std::filesystem::path& target);

private:
    std::filesystem::path FPath;
    int FHandle = -1;
    int FTicket = -1;
    bool FRenamed = false;
};

// The hidden names a save of `target` may use, in the order they are tried.
std::filesystem::path HiddenTemporaryName(const std::filesystem::path& target, int number);

} // namespace spinnaroo
