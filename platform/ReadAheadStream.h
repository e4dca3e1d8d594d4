#pragma once
// A read-only view of the next `size` bytes of another stream, read through a
// window of a few hundred kilobytes: parsing a large file this way keeps one
// window in memory instead of a copy of the whole file.
#include "platform/Streams.h"

#include <memory>

namespace spinnaroo {

class TReadAheadStream : public TStream {
public:
    // The bytes of `source` from its position on; `source` must stay alive.
    TReadAheadStream(TStream& source, int64_t size);

    int64_t Read(void* buffer, int64_t count) override;
    // Refuses bytes: the view is read-only.
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    // Raises EWriteError: the view is read-only.
    void SetSize(int64_t newSize) override;
    int64_t Size() override { return FSize; }

    // Leaves `source` just past the viewed bytes, as reading them all would.
    void Finish();

private:
    void Fill(int64_t position);
    int64_t ReadSource(int64_t position, uint8_t* buffer, int64_t count);

    TStream& FSource;
    const int64_t FStart;
    const int64_t FSize;
    int64_t FPosition = 0;
    int64_t FSourcePosition; // where `source` stands, relative to FStart
    std::unique_ptr<uint8_t[]> FWindow;
    int64_t FWindowStart = 0;
    int64_t FWindowLength = 0;
};

} // namespace spinnaroo
