// Saving a graphic to a file never damages the file that stood there before.
#include "platform/Exceptions.h"
#include "platform/Graphic.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace spinnaroo {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A graphic that is a run of bytes; it can be told to fail half way through saving.
class TByteGraphic : public TGraphic {
public:
    explicit TByteGraphic(Bytes bytes, bool failHalfWay = false)
        : FBytes(std::move(bytes)), FFailHalfWay(failHalfWay)
    {
    }
    void Draw(TCanvas&, const TRect&) override {}
    bool Empty() override { return FBytes.empty(); }
    int Width() override { return 0; }
    int Height() override { return 0; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(TStream& stream) override
    {
        FBytes.resize(static_cast<size_t>(stream.Remaining()));
        stream.ReadBuffer(FBytes.data(), static_cast<int64_t>(FBytes.size()));
    }
    void SaveToStream(TStream& stream) override
    {
        const size_t half = FBytes.size() / 2;
        for (size_t at = 0; at < FBytes.size(); at += 4096) {
            if (FFailHalfWay && at >= half)
                throw EWriteError("device full");
            stream.WriteBuffer(FBytes.data() + at, static_cast<int64_t>(std::min<size_t>(4096, FBytes.size() - at)));
        }
    }

private:
    Bytes FBytes;
    bool FFailHalfWay;
};

Bytes Pattern(size_t size, uint8_t seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class SaveToFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() /
                  ("spinnaroo-save-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
        FTarget = FFolder / "spinner.gif";
        std::ofstream(FTarget, std::ios::binary).write(reinterpret_cast<const char*>(FOld.data()),
                                                       static_cast<std::streamsize>(FOld.size()));
    }
    void TearDown() override
    {
        fs::permissions(FFolder, fs::perms::owner_all);
        fs::remove_all(FFolder);
    }
    // The old file is unchanged and nothing else was left in the folder.
    void ExpectOldFileIntact()
    {
        EXPECT_EQ(FOld, ReadAll(FTarget));
        EXPECT_EQ(1, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
    }

    const Bytes FOld = Pattern(1000, 1);
    fs::path FFolder;
    fs::path FTarget;
};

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

TEST_F(SaveToFile, FolderWithoutWriteAccessLeavesTheFile)
{
    fs::permissions(FFolder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() != 0) {
        EXPECT_THROW(TByteGraphic(Pattern(10, 3)).SaveToFile(FTarget.string()), EFOpenError);
    } else {
        // Root writes into any folder: save as an unprivileged user in a child process.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            try {
                TByteGraphic(Pattern(10, 3)).SaveToFile(FTarget.string());
            } catch (const EFOpenError&) {
                ::_exit(0);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status)) << "1: saved, 2: another error, 3: no unprivileged user";
    }
    fs::permissions(FFolder, fs::perms::owner_all);
    ExpectOldFileIntact();
}

TEST_F(SaveToFile, WriterFailingHalfWayLeavesTheFile)
{
    try {
        TByteGraphic(Pattern(100000, 4), true).SaveToFile(FTarget.string());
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
