// Saving where files usually get lost: a full disk under a file written in
// place, names that stand for open streams, links to missing files, another
// user's file, extended attributes, a save killed half-way, long names.
#include "SavingFixture.h"

#include "platform/FileSaving.h"
#include "platform/HiddenTemporary.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>

namespace spinnaroo {
namespace {

using namespace saving_test;

int FilesIn(const fs::path& folder) { return static_cast<int>(std::distance(fs::directory_iterator(folder), {})); }

// The message of the failure `save` raises, empty when it succeeds.
std::string FailureOf(const std::function<void()>& save)
{
    try {
        save();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "";
}

// A folder on a file system of its own that holds only `kDiskBytes`.
class SaveOnSmallDisk : public SaveToFile {
protected:
    static constexpr int kDiskBytes = 64 << 10;

    void SetUp() override
    {
        SaveToFile::SetUp();
        FDisk = FFolder / "disk";
        fs::create_directory(FDisk);
        const std::string options = "size=" + std::to_string(kDiskBytes) + ",mode=0777";
        if (::mount("tmpfs", FDisk.c_str(), "tmpfs", 0, options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "): the full-disk cases need root's right to mount";
        FMounted = true;
        FTarget = FDisk / "spinner.gif";
        WriteOldFile();
    }
    void TearDown() override
    {
        if (FMounted) {
            fs::permissions(FDisk, fs::perms::all);
            ::umount2(FDisk.c_str(), MNT_DETACH);
        }
        SaveToFile::TearDown();
    }

    fs::path FDisk;
    bool FMounted = false;
};

// A file written in place (it has a second name, or its folder is read-only)
// is left whole by a save the disk has no room for.
TEST_F(SaveOnSmallDisk, FileWrittenInPlaceIsLeftWholeWhenTheDiskIsFull)
{
    const fs::path otherName = FDisk / "other-name.gif";
    const Bytes tooLarge = Pattern(kDiskBytes * 2, 20);
    struct TCase {
        const char* Name;
        bool SecondName;
        bool ReadOnlyFolder;
    };
    for (const TCase& place : {TCase{"second name", true, false}, TCase{"read-only folder", false, true}}) {
        SCOPED_TRACE(place.Name);
        fs::permissions(FDisk, fs::perms::all);
        fs::remove(otherName);
        WriteOldFile();
        fs::permissions(FTarget, fs::perms::all);
        if (place.SecondName)
            fs::create_hard_link(FTarget, otherName);
        if (place.ReadOnlyFolder)
            fs::permissions(FDisk, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
        const TSaveOutcome outcome = AsUnprivilegedUser([&] {
            const std::string message = FailureOf([&] { TByteGraphic(tooLarge).SaveToFile(FTarget.string()); });
            return message == "Cannot write file \"" + FTarget.string() + "\". No space left on device"
                       ? soRefused
                       : soOtherFailure;
        });
        EXPECT_EQ(soRefused, outcome);
        EXPECT_EQ(FOld, ReadAll(FTarget));
        if (place.SecondName) {
            EXPECT_EQ(FOld, ReadAll(otherName));
        }
        EXPECT_EQ(place.SecondName ? 2 : 1, FilesIn(FDisk));
    }
}

TEST_F(SaveOnSmallDisk, FileWrittenInPlaceTakesNewBytesThatFit)
{
    const fs::path otherName = FDisk / "other-name.gif";
    fs::create_hard_link(FTarget, otherName);
    const Bytes fresh = Pattern(kDiskBytes / 2, 21);
    TByteGraphic(fresh).SaveToFile(FTarget.string());
    EXPECT_EQ(fresh, ReadAll(otherName));
}

// Runs `save` in a child process whose standard output is `output`; its exit
// status, or 128 + the signal that ended it.
int InChildWithOutput(int output, const std::function<void()>& save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output, STDOUT_FILENO);
        try {
            save();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Names of the program's own open streams are written into, from where they
// stand, like "-": what standard output was redirected to keeps its name and
// what it held, and a pipe gets the bytes.
TEST_F(SaveToFile, NamesOfOpenStreamsAreWrittenIntoAsStreams)
{
    const Bytes fresh = Pattern(30000, 22);
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        // Standard output appended to a file, as `>> log` does.
        WriteOldFile();
        struct stat before {};
        ASSERT_EQ(0, ::stat(FTarget.c_str(), &before));
        const int log = ::open(FTarget.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(log, 0);
        EXPECT_EQ(0, InChildWithOutput(log, [&] { TByteGraphic(fresh).SaveToFile(name); }));
        ::close(log);
        Bytes expected = FOld;
        expected.insert(expected.end(), fresh.begin(), fresh.end());
        EXPECT_EQ(expected, ReadAll(FTarget));
        struct stat after {};
        ASSERT_EQ(0, ::stat(FTarget.c_str(), &after));
        EXPECT_EQ(before.st_ino, after.st_ino) << "the file standard output went to was replaced";
        EXPECT_EQ(1, FilesIn(FFolder));

        // Standard output a pipe.
        int pipe[2];
        ASSERT_EQ(0, ::pipe2(pipe, O_CLOEXEC));
        Bytes received;
        std::thread reader([&] {
            uint8_t chunk[4096];
            ssize_t n;
            while ((n = ::read(pipe[0], chunk, sizeof chunk)) > 0)
                received.insert(received.end(), chunk, chunk + n);
        });
        EXPECT_EQ(0, InChildWithOutput(pipe[1], [&] { TByteGraphic(fresh).SaveToFile(name); }));
        ::close(pipe[1]);
        reader.join();
        ::close(pipe[0]);
        EXPECT_EQ(fresh, received);
    }
}

TEST_F(SaveToFile, LinkToAMissingFileCreatesItAndStays)
{
    const fs::path link = FFolder / "link.gif";
    fs::create_directory(FFolder / "elsewhere");
    fs::create_symlink("elsewhere/missing.gif", link);
    const Bytes fresh = Pattern(3000, 23);
    TByteGraphic(fresh).SaveToFile(link.string());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fresh, ReadAll(FFolder / "elsewhere" / "missing.gif"));
    EXPECT_EQ(1, FilesIn(FFolder / "elsewhere"));

    // A link into a folder that does not exist is refused and stays as it was.
    const fs::path nowhere = FFolder / "nowhere.gif";
    fs::create_symlink("no-folder/missing.gif", nowhere);
    EXPECT_NE("", FailureOf([&] { TByteGraphic(fresh).SaveToFile(nowhere.string()); }));
    EXPECT_TRUE(fs::is_symlink(nowhere));
    EXPECT_FALSE(fs::exists(FFolder / "no-folder"));
}

// A user who may write into another user's file, but cannot give a new file
// to that user, writes into it: the file keeps its owner and group.
TEST_F(SaveToFile, AnotherUsersWritableFileKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user to write into";
    fs::permissions(FFolder, fs::perms::all);
    fs::permissions(FTarget, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const Bytes fresh = Pattern(20000, 24);
    EXPECT_EQ(soSaved, AsUnprivilegedUser([&] { return SaveOutcome(fresh); }));
    EXPECT_EQ(fresh, ReadAll(FTarget));
    struct stat saved {};
    ASSERT_EQ(0, ::stat(FTarget.c_str(), &saved));
    EXPECT_EQ(0u, saved.st_uid);
    EXPECT_EQ(0u, saved.st_gid);
    EXPECT_EQ(1, FilesIn(FFolder));
}

TEST_F(SaveToFile, ReplacingKeepsExtendedAttributes)
{
    const std::string value = "kept by every save";
    if (::setxattr(FTarget.c_str(), "user.spinnaroo.note", value.data(), value.size(), 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes: " << std::strerror(errno);
    TByteGraphic(Pattern(5000, 25)).SaveToFile(FTarget.string());
    char got[64] = {};
    const ssize_t length = ::getxattr(FTarget.c_str(), "user.spinnaroo.note", got, sizeof got);
    EXPECT_EQ(value, std::string(got, static_cast<size_t>(std::max<ssize_t>(length, 0))));
}

// A save that a signal ends half-way, in a child process; the signal that ended it.
int SaveEndedBySignal(const fs::path& target, int signal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        TByteGraphic(Pattern(200000, 26), [signal] { ::raise(signal); }).SaveToFile(target.string());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST_F(SaveToFile, InterruptedSaveRemovesItsHiddenFile)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EQ(signal, SaveEndedBySignal(FTarget, signal)) << "the signal still ends the program";
        ExpectOldFileIntact();
        EXPECT_EQ(signal, SaveEndedBySignal(FFolder / "new.gif", signal));
        ExpectOldFileIntact();
    }
}

TEST_F(SaveToFile, HiddenFileOfAKilledSaveGoesWithTheNextSave)
{
    ASSERT_EQ(SIGKILL, SaveEndedBySignal(FTarget, SIGKILL));
    ASSERT_EQ(2, FilesIn(FFolder)) << "a killed save cannot clean up";
    // Another file's save leaves it alone; a save of the same file removes it.
    TByteGraphic(Pattern(100, 27)).SaveToFile((FFolder / "other.gif").string());
    EXPECT_EQ(3, FilesIn(FFolder));
    const Bytes fresh = Pattern(100, 28);
    TByteGraphic(fresh).SaveToFile(FTarget.string());
    EXPECT_EQ(fresh, ReadAll(FTarget));
    EXPECT_EQ(2, FilesIn(FFolder));
}

TEST_F(SaveToFile, HiddenFileOfASaveUnderWayIsLeftAlone)
{
    // A hidden file of this name that is held locked belongs to a save at work.
    const fs::path busy = HiddenTemporaryName(FTarget, 0);
    const int handle = ::open(busy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(0, ::flock(handle, LOCK_EX));
    const pid_t child = ::fork();
    if (child == 0) {
        TByteGraphic(Pattern(100, 29)).SaveToFile(FTarget.string());
        ::_exit(fs::exists(busy) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(handle);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Pattern(100, 29), ReadAll(FTarget));
}

TEST_F(SaveToFile, LongestNamesAreSaved)
{
    for (const size_t length : {243u, 250u, 255u}) {
        SCOPED_TRACE(length);
        // Multi-byte characters, so that no hidden name cuts one in two.
        std::string name;
        while (name.size() + 3 <= length - 4)
            name += "\xE3\x81\x82";
        name += std::string(length - 4 - name.size(), 'x') + ".gif";
        ASSERT_EQ(length, name.size());
        const fs::path target = FFolder / name;
        const Bytes first = Pattern(700, 30);
        const Bytes second = Pattern(900, 31);
        TByteGraphic(first).SaveToFile(target.string());
        TByteGraphic(second).SaveToFile(target.string());
        EXPECT_EQ(second, ReadAll(target));
        fs::remove(target);
        EXPECT_EQ(1, FilesIn(FFolder));
    }
}

} // namespace
} // namespace spinnaroo
