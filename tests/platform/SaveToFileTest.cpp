// Saving a graphic to a file never damages the file that stood there before,
// is refused exactly where writing into the file is, and keeps what the file was.
#include "SavingFixture.h"

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>

namespace spinnaroo {
namespace {

// Every fsync of the code under test comes through here and is counted.
std::atomic<int> FsyncCalls{0};

} // namespace
} // namespace spinnaroo

extern "C" int fsync(int handle)
{
    ++spinnaroo::FsyncCalls;
    return static_cast<int>(::syscall(SYS_fsync, handle));
}

namespace spinnaroo {
namespace {

using namespace saving_test;

TEST_F(SaveToFile, ReplacesTheFileAndKeepsItsAccessRights)
{
    fs::permissions(FTarget, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Bytes fresh = Pattern(50000, 9);
    TByteGraphic(fresh).SaveToFile(FTarget.string());
    EXPECT_EQ(fresh, ReadAll(FTarget));
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
              fs::status(FTarget).permissions() & fs::perms::all);
    EXPECT_EQ(1, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
}

TEST_F(SaveToFile, MissingFolderNamesTheFile)
{
    const std::string target = (FFolder / "missing" / "spinner.gif").string();
    try {
        TByteGraphic(Pattern(10, 2)).SaveToFile(target);
        FAIL() << "saved";
    } catch (const EFOpenError& error) {
        EXPECT_NE(std::string::npos, error.Message().find("\"" + target + "\"")) << error.Message();
    }
    ExpectOldFileIntact();
}

// Whether a save goes through or is refused is the system's answer to opening
// the file for writing; a folder that lets no file be made or replaced there
// only changes how the file is written.
struct TAccessCase {
    fs::perms Folder;
    fs::perms File;
    bool Saved;
};

TEST_F(SaveToFile, SavesExactlyWhereWritingIntoTheFileIsAllowed)
{
    using enum fs::perms;
    const fs::perms readOnlyFolder = owner_read | owner_exec | group_read | group_exec | others_read | others_exec;
    const fs::perms readOnlyFile = owner_read | group_read | others_read;
    const fs::perms writableFile = readOnlyFile | owner_write | group_write | others_write;
    const TAccessCase cases[] = {
        {all, readOnlyFile, false},             // a write-protected file is not replaced behind its back
        {readOnlyFolder, readOnlyFile, false},
        {readOnlyFolder, writableFile, true},   // no file can be made beside it: written in place
        {all | sticky_bit, writableFile, true}, // only its owner could replace it: written in place
    };
    const Bytes fresh = Pattern(600, 3);
    for (const TAccessCase& access : cases) {
        SCOPED_TRACE("folder " + std::to_string(static_cast<int>(access.Folder)) + ", file " +
                     std::to_string(static_cast<int>(access.File)));
        fs::permissions(FFolder, owner_all);
        WriteOldFile();
        fs::permissions(FTarget, access.File);
        fs::permissions(FFolder, access.Folder);
        const TSaveOutcome outcome = AsUnprivilegedUser([&] { return SaveOutcome(fresh); });
        EXPECT_EQ(access.Saved ? soSaved : soRefused, outcome);
        EXPECT_EQ(access.Saved ? fresh : FOld, ReadAll(FTarget));
        EXPECT_EQ(access.File, fs::status(FTarget).permissions());
        EXPECT_EQ(1, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
    }
}

TEST_F(SaveToFile, ReplacingKeepsTheOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    ASSERT_EQ(0, ::chown(FTarget.c_str(), NobodyId, NobodyId));
    const Bytes fresh = Pattern(50000, 8);
    TByteGraphic(fresh).SaveToFile(FTarget.string());
    EXPECT_EQ(fresh, ReadAll(FTarget));
    struct stat saved {};
    ASSERT_EQ(0, ::stat(FTarget.c_str(), &saved));
    EXPECT_EQ(NobodyId, saved.st_uid);
    EXPECT_EQ(NobodyId, saved.st_gid);
    EXPECT_EQ(1, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
}

TEST_F(SaveToFile, FileWithOtherNamesIsWrittenInPlaceUnderEveryName)
{
    const fs::path otherName = FFolder / "other-name.gif";
    fs::create_hard_link(FTarget, otherName);
    const Bytes fresh = Pattern(600, 10); // shorter than the old file: its tail must go
    TByteGraphic(fresh).SaveToFile(FTarget.string());
    EXPECT_EQ(fresh, ReadAll(FTarget));
    EXPECT_EQ(fresh, ReadAll(otherName));
    EXPECT_EQ(2u, fs::hard_link_count(FTarget));
    EXPECT_EQ(2, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
}

TEST_F(SaveToFile, WaitsForTheDiskOnlyWhenReplacingAFile)
{
    const int before = FsyncCalls;
    TByteGraphic(Pattern(100, 12)).SaveToFile((FFolder / "new.gif").string());
    EXPECT_EQ(before, FsyncCalls) << "a new file has nothing to lose";
    TByteGraphic(Pattern(100, 13)).SaveToFile(FTarget.string());
    EXPECT_EQ(before + 1, FsyncCalls) << "the old file stays until the new one is on disk";
}

TEST_F(SaveToFile, WriterFailingHalfWayLeavesTheFile)
{
    try {
        TByteGraphic(Pattern(100000, 4), [] { throw EWriteError("device full"); }).SaveToFile(FTarget.string());
        FAIL() << "saved";
    } catch (const EWriteError& error) {
        EXPECT_EQ("Cannot write file \"" + FTarget.string() + "\". device full", error.Message());
    }
    ExpectOldFileIntact();
}

TEST_F(SaveToFile, FullDiskLeavesTheFile)
{
    // The file size limit makes the system refuse bytes as a full disk does,
    // for root as well.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    rlimit small = old;
    small.rlim_cur = 20000;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    std::string message;
    try {
        TByteGraphic(Pattern(100000, 5)).SaveToFile(FTarget.string());
    } catch (const EWriteError& error) {
        message = error.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ("Cannot write file \"" + FTarget.string() + "\". File too large", message);
    ExpectOldFileIntact();
}

TEST_F(SaveToFile, ThroughALinkReplacesTheFileItPointsTo)
{
    const fs::path link = FFolder / "link.gif";
    fs::create_symlink(FTarget.filename(), link);
    const Bytes fresh = Pattern(3000, 6);
    TByteGraphic(fresh).SaveToFile(link.string());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fresh, ReadAll(FTarget));
}

TEST_F(SaveToFile, IntoAPipeWritesThroughItAndKeepsIt)
{
    const fs::path pipe = FFolder / "pipe";
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    Bytes received;
    std::thread reader([&] { received = ReadAll(pipe); });
    const Bytes sent = Pattern(50000, 7);
    TByteGraphic(sent).SaveToFile(pipe.string());
    reader.join();
    EXPECT_EQ(sent, received);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

} // namespace
} // namespace spinnaroo
