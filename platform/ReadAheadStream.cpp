/*
 * Presents the `size` bytes of a source stream that follow its position at construction as a
 * read-only stream. Small reads are served from a 256 KiB window that is refilled at the current
 * position. Reads of at least a window's size go straight into the caller's buffer.
 * FSourcePosition remembers where the source stands, so the source is only sought when the next
 * read is not contiguous. Finish leaves the source at the end of the view.
 */
#include "platform/ReadAheadStream.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

namespace {

constexpr int64_t kWindowBytes = 256 * 1024;

} // namespace

// A negative size gives an empty view; FSourcePosition starts at 0 because the source stands at
// FStart.
TReadAheadStream::TReadAheadStream(TStream& source, int64_t size)
    : FSource(source), FStart(source.Position()), FSize(std::max<int64_t>(size, 0)), FSourcePosition(0),
      FWindow(std::make_unique_for_overwrite<uint8_t[]>(kWindowBytes))
{
}

int64_t TReadAheadStream::Read(void* buffer, int64_t count)
{
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    // Clipping to the bytes left makes a read at the end return 0.
    count = std::min(count, FSize - FPosition);
    while (done < count) {
        const int64_t offset = FPosition - FWindowStart;
        // Example: with a window at 1000 of length 500 and position 1200, offset is 200 and up to
        // 300 bytes are copied.
        if (offset >= 0 && offset < FWindowLength) {
            const int64_t n = std::min(count - done, FWindowLength - offset);
            std::memcpy(out + done, FWindow.get() + offset, static_cast<size_t>(n));
            done += n;
            FPosition += n;
            continue;
        }
        // Large reads skip the window.
        const int64_t n = count - done >= kWindowBytes ? ReadSource(FPosition, out + done, count - done) : 0;
        if (n > 0) {
            done += n;
            FPosition += n;
            continue;
        }
        Fill(FPosition);
        if (FWindowLength == 0)
            break; // the source ended early
    }
    return done;
}

// Returns 0 rather than raising, unlike SetSize.
int64_t TReadAheadStream::Write(const void*, int64_t) { return 0; }

int64_t TReadAheadStream::Seek(int64_t offset, TSeekOrigin origin)
{
    FPosition = SeekTarget(FPosition, FSize, offset, origin);
    return FPosition;
}

void TReadAheadStream::SetSize(int64_t) { throw EWriteError("Cannot change the size of a read-only stream"); }

void TReadAheadStream::Finish() { FSource.Seek(FStart + FSize, soBeginning); }

void TReadAheadStream::Fill(int64_t position)
{
    FWindowStart = position;
    // The length is cleared before reading, so if ReadSource raises, the window does not describe
    // stale bytes at the new start.
    FWindowLength = 0;
    FWindowLength = ReadSource(position, FWindow.get(), std::min(kWindowBytes, FSize - position));
}

int64_t TReadAheadStream::ReadSource(int64_t position, uint8_t* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // Contiguous reads skip the seek on the source.
    if (position != FSourcePosition)
        FSource.Seek(FStart + position, soBeginning);
    int64_t done = 0;
    while (done < count) {
        // Short reads are repeated until the count is met or the source gives nothing.
        const int64_t n = FSource.Read(buffer + done, count - done);
        if (n <= 0)
            break;
        done += n;
    }
    FSourcePosition = position + done;
    return done;
}

} // namespace spinnaroo
