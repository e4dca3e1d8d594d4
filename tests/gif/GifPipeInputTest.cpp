// A GIF read from a pipe: the reader takes what it takes from a file of the
// same bytes, and stops reading the pipe where the GIF ends.
#include "GifBytes.h"
#include "support/GifCorpus.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace spinnaroo {
namespace {

using namespace gifbytes;

// What loading gives: the error, or the frames and the image written back.
std::string LoadedImage(TStream& stream)
{
    TGIFImage image;
    try {
        image.LoadFromStream(stream);
        TMemoryStream saved;
        image.SaveToStream(saved);
        std::string corrupted;
        for (int i = 0; i < image.Count(); ++i)
            corrupted += image.Frames(i)->Corrupted() ? '1' : '0';
        return std::to_string(image.Count()) + " frames " + corrupted + ", " +
               std::string(saved.Bytes().begin(), saved.Bytes().end());
    } catch (const Exception& error) {
        return "error: " + error.Message();
    }
}

// Loads what a pipe delivers: `bytes`, then `zeros` more zero bytes as long as
// the pipe is read. Returns how many of the zeros the writer got through.
int64_t LoadFromPipe(const Bytes& bytes, int64_t zeros, std::string& loaded)
{
    int ends[2];
    EXPECT_EQ(0, ::pipe(ends));
    std::atomic<int64_t> zerosSent{0};
    std::thread writer([&] {
        TFileStream pipe(ends[1], "pipe");
        if (pipe.Write(bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size())) {
            const std::vector<uint8_t> chunk(1 << 16);
            while (zerosSent < zeros) {
                const int64_t n = pipe.Write(chunk.data(), std::min<int64_t>(zeros - zerosSent, 1 << 16));
                if (n <= 0)
                    break;
                zerosSent += n;
            }
        }
        ::close(ends[1]);
    });
    {
        TFileStream pipe(ends[0], "pipe");
        loaded = LoadedImage(pipe);
    }
    // The reader is done: the writer learns it from the closed end.
    ::close(ends[0]);
    writer.join();
    return zerosSent;
}

class GifPipeInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }
};

TEST_F(GifPipeInput, EveryCorpusFileReadsAsFromAFile)
{
    for (const std::string folder : {"afl", "libnsgif", "peterdn/gifs", "pygif"}) {
        for (const std::string& path : FilesIn(CorpusPath(folder), ".gif")) {
            SCOPED_TRACE(path);
            const std::vector<uint8_t> bytes = ReadFileBytes(path);
            TFileStream file(path, fmOpenRead);
            std::string fromPipe;
            LoadFromPipe(bytes, 0, fromPipe);
            EXPECT_EQ(LoadedImage(file), fromPipe);
        }
    }
}

// Far more zeros than a pipe buffers: a reader that reads to the end takes them all.
constexpr int64_t kEndlessZeros = int64_t{64} << 20;

TEST_F(GifPipeInput, ReadingStopsWhereTheGifEnds)
{
    const Bytes gif = kGif89a + Screen(1, 1, 0x80) + Table(2) + kDot + kTrailer;
    struct TCase {
        const char* Name;
        Bytes Start;
        const char* Loaded;
    };
    const TCase cases[] = {
        {"a whole GIF", gif, "1 frames 0"},
        {"a GIF without its trailer", kGif89a + Screen(1, 1, 0x80) + Table(2) + kDot + Text("x"), "1 frames 0"},
        {"no GIF at all", {}, "error: "},
        {"a text", Text("hello, world"), "error: "},
    };
    for (const TCase& input : cases) {
        SCOPED_TRACE(input.Name);
        std::string loaded;
        EXPECT_LT(LoadFromPipe(input.Start, kEndlessZeros, loaded), kEndlessZeros);
        EXPECT_EQ(input.Loaded, loaded.substr(0, std::string(input.Loaded).size()));
    }
}

} // namespace
} // namespace spinnaroo
