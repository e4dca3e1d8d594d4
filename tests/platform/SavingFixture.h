#pragma once
// What the saving tests share: a graphic made of given bytes, a folder with an
// old file to save over, and running a save as a user without root's rights.
#include "platform/Exceptions.h"
#include "platform/Graphic.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace spinnaroo::saving_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A graphic that is a run of bytes; `halfWay` runs when saving is half done
// (to fail there, say).
class TByteGraphic : public TGraphic {
public:
    explicit TByteGraphic(Bytes bytes, std::function<void()> halfWay = {})
        : FBytes(std::move(bytes)), FHalfWay(std::move(halfWay))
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
            if (FHalfWay && at >= half && at < half + 4096)
                FHalfWay();
            stream.WriteBuffer(FBytes.data() + at, static_cast<int64_t>(std::min<size_t>(4096, FBytes.size() - at)));
        }
    }

private:
    Bytes FBytes;
    std::function<void()> FHalfWay;
};

inline Bytes Pattern(size_t size, uint8_t seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

inline Bytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

constexpr unsigned NobodyId = 65534;

enum TSaveOutcome : int { soSaved, soRefused, soOtherFailure, soNoUnprivilegedUser };

// Runs `save` as a user without root's rights: where the tests run as root, in
// a child process that gives them up.
inline TSaveOutcome AsUnprivilegedUser(const std::function<TSaveOutcome()>& save)
{
    if (::geteuid() != 0)
        return save();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            ::_exit(soNoUnprivilegedUser);
        ::_exit(save());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return soOtherFailure;
    return static_cast<TSaveOutcome>(WEXITSTATUS(status));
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
        WriteOldFile();
    }
    void TearDown() override
    {
        fs::permissions(FFolder, fs::perms::owner_all);
        fs::remove_all(FFolder);
    }
    void WriteOldFile()
    {
        fs::remove(FTarget);
        std::ofstream(FTarget, std::ios::binary).write(reinterpret_cast<const char*>(FOld.data()),
                                                       static_cast<std::streamsize>(FOld.size()));
    }
    TSaveOutcome SaveOutcome(const Bytes& bytes)
    {
        try {
            TByteGraphic(bytes).SaveToFile(FTarget.string());
            return soSaved;
        } catch (const EFOpenError& error) {
            const bool named = error.Message() == "Cannot create file \"" + FTarget.string() + "\". Permission denied";
            return named ? soRefused : soOtherFailure;
        } catch (...) {
            return soOtherFailure;
        }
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

} // namespace spinnaroo::saving_test
