/*
 * Builds byte streams on four virtual primitives, and adds exact reads and writes, copying,
 * little-endian integers and size on top of them. The memory stream keeps its bytes in a vector,
 * and its position may lie past the end. The file stream wraps a POSIX descriptor, retries
 * interrupted and partial transfers, and records the system's reason for a failure so callers can
 * name it.
 */
#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spinnaroo {

int64_t TStream::Size()
{
    // Size is found by seeking to the end and back, so the position is unchanged afterwards.
    const int64_t position = Seek(0, soCurrent);
    const int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A count of zero or less reads nothing and never throws.
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EWriteError(SWriteError);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // A count of 0 means the whole source, rewound to its start first.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // At most 64 KiB is buffered: copying 100000 bytes takes a 65536-byte chunk, then one of
    // 34464.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<int64_t>(count, 1 << 16)));
    int64_t left = count;
    while (left > 0) {
        const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(chunk.size()));
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
    return count;
}

int64_t TStream::SeekTarget(int64_t position, int64_t size, int64_t offset, TSeekOrigin origin)
{
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position : size;
    // Seeks before the start land on 0, e.g. offset -10 from position 4; seeks past the end are
    // kept.
    return std::max<int64_t>(base + offset, 0);
}

uint8_t TStream::ReadByte()
{
    uint8_t value = 0;
    ReadBuffer(&value, 1);
    return value;
}

void TStream::WriteByte(uint8_t value) { WriteBuffer(&value, 1); }

void TStream::WriteWord(uint16_t value)
{
    // Low byte first: 0x1234 writes 0x34, then 0x12.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    WriteBuffer(bytes, 2);
}

void TStream::WriteDWord(uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    WriteBuffer(bytes, 4);
}

// ---- TMemoryStream -------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const int64_t available = Size() - FPosition;
    // With the position past the end, available is negative and nothing is read.
    const int64_t n = std::clamp<int64_t>(count, 0, std::max<int64_t>(available, 0));
    if (n > 0) {
        std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
        FPosition += n;
    }
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const int64_t end = FPosition + count;
    // Writing past the end grows the vector, and any gap before the old position reads as zero
    // bytes.
    if (end > Size())
        FData.resize(static_cast<size_t>(end));
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    FPosition = SeekTarget(FPosition, Size(), offset, origin);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t newSize)
{
    FData.resize(static_cast<size_t>(std::max<int64_t>(newSize, 0)));
    // Shrinking pulls a position beyond the new end back onto it.
    FPosition = std::min(FPosition, Size());
}

void TMemoryStream::Clear()
{
    FData.clear();
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    // Reads all of source from its start, whatever its position was, and leaves this stream at 0.
    source.SetPosition(0);
    const int64_t size = source.Size();
    SetSize(size);
    source.ReadBuffer(FData.data(), size);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& dest) { dest.WriteBuffer(FData.data(), Size()); }

// ---- TFileStream ---------------------------------------------------------

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : FFileName(fileName)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case fmOpenRead: flags |= O_RDONLY; break;
    case fmOpenWrite: flags |= O_WRONLY; break;
    case fmOpenReadWrite: flags |= O_RDWR; break;
    // Create opens for both reading and writing and empties an existing file.
    case fmCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    // For a new file, the 0666 permissions are further limited by the process umask.
    FHandle = ::open(fileName.c_str(), flags, 0666);
    if (FHandle < 0) {
        // errno is copied before other calls can change it.
        const std::string reason = std::strerror(errno);
        throw EFOpenError((mode == fmCreate ? "Cannot create file \"" : "Cannot open file \"") +
                          fileName + "\". " + reason);
    }
}

TFileStream::TFileStream(int handle, const std::string& name)
    : FFileName(name), FHandle(handle), FOwnsHandle(false)
{
}

TFileStream::~TFileStream()
{
    // A borrowed handle is left open for its owner.
    if (FOwnsHandle && FHandle >= 0)
        ::close(FHandle);
}

namespace {

// Repeats a partial read or write until `count` bytes are through, the end is
// reached or the system refuses; keeps the system's reason in `lastError`.
template <typename Transfer>
int64_t TransferAll(int64_t count, std::string& lastError, Transfer transfer)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = transfer(done, static_cast<size_t>(count - done));
        // An interrupted call transfers nothing and is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            lastError = std::strerror(errno);
        // Zero means the end of the file or nothing accepted, so the shorter count so far is
        // returned.
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    return TransferAll(count, FLastError,
                       [&](int64_t done, size_t n) { return ::read(FHandle, bytes + done, n); });
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    return TransferAll(count, FLastError,
                       [&](int64_t done, size_t n) { return ::write(FHandle, bytes + done, n); });
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    const off_t result = ::lseek(FHandle, static_cast<off_t>(offset), whence);
    return result < 0 ? -1 : static_cast<int64_t>(result);
}

void TFileStream::SetSize(int64_t newSize)
{
    if (::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
        throw EWriteError(SWriteError);
}

void TFileStream::Flush()
{
    // The failure message names the file along with the system's reason.
    if (::fsync(FHandle) != 0)
        throw EWriteError(FFileName + ": " + std::strerror(errno));
}

} // namespace spinnaroo
