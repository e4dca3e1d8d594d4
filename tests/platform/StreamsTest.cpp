// Streams: read-exact and write-all, seeking, files that cannot be opened.
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace spinnaroo {
namespace {

TEST(MemoryStream, ReadExactRaisesTheStreamReadErrorAndKeepsWhatIsThere)
{
    TMemoryStream stream;
    // WriteDWord puts 01 02 03 04 in that order, so from position 1 three bytes remain: 02 03 04.
    stream.WriteDWord(0x04030201);
    stream.SetPosition(1);
    uint8_t bytes[4] = {};
    try {
        // ReadBuffer needs all 4 bytes and only 3 remain, so it raises EReadError instead of
        // reading short.
        stream.ReadBuffer(bytes, 4);
        FAIL() << "read past the end";
    } catch (const EReadError& error) {
        EXPECT_STREQ("ストリームからの読み取りエラー", error.what());
    }
    stream.SetPosition(1);
    // Read, unlike ReadBuffer, returns how many bytes it got: 3 of the 4 asked.
    EXPECT_EQ(3, stream.Read(bytes, 4));
    EXPECT_EQ((std::vector<uint8_t>{2, 3, 4}), std::vector<uint8_t>(bytes, bytes + 3));
}

TEST(MemoryStream, SeeksStayAtOrAfterTheStartAndWritesGrowTheStream)
{
    TMemoryStream stream;
    stream.SetSize(10);
    // In a stream of 10 bytes, -5 from the start stops at 0, -3 from the end gives 7, and +2 from
    // there gives 9.
    EXPECT_EQ(0, stream.Seek(-5, soBeginning));
    EXPECT_EQ(7, stream.Seek(-3, soEnd));
    EXPECT_EQ(9, stream.Seek(2, soCurrent));
    stream.Seek(20, soBeginning);
    // Writing at 20, past the end, grows the size to 21 and leaves the gap zero, as byte 15 shows.
    stream.WriteByte(0xAB);
    EXPECT_EQ(21, stream.Size());
    EXPECT_EQ(0xAB, stream.Memory()[20]);
    EXPECT_EQ(0, stream.Memory()[15]);
}

TEST(FileStream, OpeningFailuresNameTheFileAndTheReason)
{
    // A file in a folder that is never created, so both opening and creating fail with the
    // system's reason.
    const std::string missing = (std::filesystem::temp_directory_path() / "spinnaroo-no-folder" / "x.gif").string();
    try {
        TFileStream stream(missing, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& error) {
        EXPECT_EQ("Cannot open file \"" + missing + "\". No such file or directory", error.Message());
    }
    try {
        TFileStream stream(missing, fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFOpenError& error) {
        EXPECT_EQ("Cannot create file \"" + missing + "\". No such file or directory", error.Message());
    }
}

TEST(FileStream, CopiesRoundTripThroughAFile)
{
    const auto path = std::filesystem::temp_directory_path() / ("spinnaroo-stream-" + std::to_string(::getpid()));
    TMemoryStream source;
    for (int i = 0; i < 100000; ++i)
        source.WriteByte(static_cast<uint8_t>(i * 7));
    {
        TFileStream file(path.string(), fmCreate);
        // A count of 0 copies the whole source, 100000 bytes, even though the writes left its
        // position at the end.
        EXPECT_EQ(source.Size(), file.CopyFrom(source, 0));
    }
    TMemoryStream back;
    {
        TFileStream file(path.string(), fmOpenRead);
        back.LoadFromStream(file);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(source.Bytes(), back.Bytes());
}

} // namespace
} // namespace spinnaroo
