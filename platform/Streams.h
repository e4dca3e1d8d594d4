#pragma once
// Byte streams: the abstract TStream with its read-exact and write-all
// operations, an in-memory stream with direct access to its bytes, and a file
// stream.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace spinnaroo {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Reads up to `count` bytes; returns how many were read (0 at the end).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes up to `count` bytes; returns how many were accepted.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(int64_t newSize) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t position) { Seek(position, soBeginning); }
    virtual int64_t Size();
    int64_t Remaining() { return Size() - Position(); }

    // Reads exactly `count` bytes or raises EReadError.
    void ReadBuffer(void* buffer, int64_t count);
    // Writes exactly `count` bytes or raises EWriteError.
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies `count` bytes from `source`'s position (all of it from 0 when count is 0).
    int64_t CopyFrom(TStream& source, int64_t count);

    uint8_t ReadByte();
    void WriteByte(uint8_t value);
    void WriteWord(uint16_t value);   // little-endian
    void WriteDWord(uint32_t value);  // little-endian

protected:
    // The position a seek lands on in a stream held in memory: never before the start.
    static int64_t SeekTarget(int64_t position, int64_t size, int64_t offset, TSeekOrigin origin);
};

// A growable block of memory. Memory() stays valid until the size changes.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }

    uint8_t* Memory() { return FData.data(); }
    const uint8_t* Memory() const { return FData.data(); }
    const std::vector<uint8_t>& Bytes() const { return FData; }
    void Clear();
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& dest);

private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

enum TFileMode : uint8_t { fmOpenRead, fmOpenWrite, fmOpenReadWrite, fmCreate };

// A file on disk. fmCreate creates or truncates; opening failures raise
// EFOpenError naming the file and the system's reason.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    // Uses a handle that is already open (standard output, say) without closing it.
    TFileStream(int handle, const std::string& name);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;

    // Pushes everything written so far to the disk; raises EWriteError on failure.
    void Flush();
    const std::string& FileName() const { return FFileName; }
    // The system's reason for the last failed read or write, empty when none failed.
    const std::string& LastError() const { return FLastError; }

private:
    std::string FFileName;
    int FHandle = -1;
    bool FOwnsHandle = true;
    std::string FLastError;
};

} // namespace spinnaroo
