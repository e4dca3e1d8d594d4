#include "platform/InPlaceWriting.h"

#include "platform/SavingErrors.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace spinnaroo {

namespace {

// Takes bytes without keeping them, to learn how long a stream would be.
class TCountingStream : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void*, int64_t count) override
    {
        FPosition += count;
        FSize = std::max(FSize, FPosition);
        return count;
    }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override
    {
        FPosition = SeekTarget(FPosition, FSize, offset, origin);
        return FPosition;
    }
    void SetSize(int64_t newSize) override { FSize = newSize; }
    int64_t Size() override { return FSize; }

private:
    int64_t FPosition = 0;
    int64_t FSize = 0;
};

// The file as a stream that refuses to grow beyond the space reserved for it.
class TReservedStream : public TStream {
public:
    TReservedStream(TFileStream& file, int64_t reserved) : FFile(file), FReserved(reserved) {}
    int64_t Read(void* buffer, int64_t count) override { return FFile.Read(buffer, count); }
    int64_t Write(const void* buffer, int64_t count) override
    {
        const int64_t position = FFile.Position();
        if (position + count > FReserved)
            throw EWriteError("the bytes written differ from those counted");
        const int64_t written = FFile.Write(buffer, count);
        FEnd = std::max(FEnd, position + written);
        return written;
    }
    int64_t Seek(int64_t offset, TSeekOrigin origin) override
    {
        return origin == soEnd ? FFile.Seek(FEnd + offset, soBeginning) : FFile.Seek(offset, origin);
    }
    void SetSize(int64_t) override { throw EWriteError("the bytes written differ from those counted"); }
    int64_t Size() override { return FEnd; }

private:
    TFileStream& FFile;
    const int64_t FReserved;
    int64_t FEnd = 0;
};

bool Unsupported(int error) { return error == EOPNOTSUPP || error == ENOSYS; }

// Without fallocate the space is had by writing zeros past the old end; a
// refusal cuts the file back to its old length.
void WritePastTheEnd(int handle, const std::string& fileName, int64_t oldSize, int64_t size)
{
    const std::vector<char> zeros(1 << 16);
    for (int64_t at = oldSize; at < size;) {
        const ssize_t n = ::pwrite(handle, zeros.data(), static_cast<size_t>(std::min<int64_t>(size - at, 1 << 16)),
                                   static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::string reason = n < 0 ? SystemReason() : "No space left on device";
            if (::ftruncate(handle, static_cast<off_t>(oldSize)) != 0) {
                // The old bytes are whole; only zeros stay past them.
            }
            throw WriteError(fileName, reason);
        }
        at += n;
    }
}

// Makes sure the disk holds `size` bytes for the file before it is written.
// The file keeps its length: a save refused here changes nothing.
void ReserveSpace(int handle, const std::string& fileName, int64_t size)
{
    if (size == 0)
        return;
    int result;
    do
        result = ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return;
    if (!Unsupported(errno))
        throw WriteError(fileName, SystemReason());
    struct stat old {};
    if (::fstat(handle, &old) != 0)
        throw WriteError(fileName, SystemReason());
    WritePastTheEnd(handle, fileName, old.st_size, size);
}

} // namespace

void WriteInPlace(int handle, const std::string& fileName, const std::function<void(TStream&)>& write)
{
    TCountingStream counted;
    try {
        write(counted);
    } catch (const EWriteError& error) {
        throw WriteError(fileName, error.Message());
    }
    const int64_t size = counted.Size();
    ReserveSpace(handle, fileName, size);

    TFileStream file(handle, fileName);
    if (file.Seek(0, soBeginning) != 0)
        throw WriteError(fileName, SystemReason());
    TReservedStream reserved(file, size);
    NamingWriteErrors(file, fileName, [&] { write(reserved); });
    // A kill before this cut leaves the new bytes followed by the old file's tail.
    if (reserved.Size() != size)
        throw WriteError(fileName, "the bytes written differ from those counted");
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0 || ::fsync(handle) != 0)
        throw WriteError(fileName, SystemReason());
}

} // namespace spinnaroo
