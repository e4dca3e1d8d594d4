#include "gif/ForwardGifInput.h"

#include "gif/GifExtensions.h"
#include "gif/GifFormat.h"
#include "gif/GifLimits.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace spinnaroo {

namespace {

bool KnownHeader(const uint8_t* header)
{
    const uint8_t* version = header + kGifSignatureSize;
    return std::memcmp(header, kGifSignature, kGifSignatureSize) == 0 &&
           (std::memcmp(version, kGifVersion87a, kGifVersionSize) == 0 ||
            std::memcmp(version, kGifVersion89a, kGifVersionSize) == 0);
}

// Reads `source` in chunks and hands the bytes on one block at a time.
class TGifCopier {
public:
    TGifCopier(TStream& source, TMemoryStream& copy) : FSource(source), FCopy(copy) {}

    // The reader tells a GIF that ends from one followed by more bytes (a
    // stray byte after the blocks is an error only when more follow it): a
    // few bytes past where the walk stops keep that difference.
    void CopyAll()
    {
        Walk();
        Copy(kBytesPast);
    }

private:
    void Walk()
    {
        uint8_t header[kGifSignatureSize + kGifVersionSize];
        if (!CopyInto(header, sizeof header) || !KnownHeader(header))
            return;
        uint8_t screen[7];
        if (!CopyInto(screen, sizeof screen))
            return;
        if ((screen[4] & kGlobalColorTableFlag) && !CopyWhole(3 << ColorTableBits(screen[4])))
            return;
        CopyBlocks();
    }

    // Each block, as the reader's block loop takes it.
    void CopyBlocks()
    {
        for (;;) {
            uint8_t block = 0;
            while (block == 0)
                if (!Next(block))
                    return;
            Append(&block, 1);
            if (block == kExtensionIntroducer) {
                if (!CopyExtension())
                    return;
            } else if (block == kImageSeparator) {
                if (!CopyImage())
                    return;
            } else {
                return; // the trailer, or a byte no block starts with
            }
        }
    }

    // The label and what the reader takes after it; false where the reader stops.
    bool CopyExtension()
    {
        uint8_t label = 0;
        if (!CopyInto(&label, 1))
            return false;
        switch (label) {
        case kGraphicControlLabel: return CopyWhole(sizeof(TGraphicControlExtension));
        case kCommentLabel: return CopySubBlocks();
        case kPlainTextLabel: return CopyWhole(sizeof(TPlainTextExtension)) && CopySubBlocks();
        case kApplicationLabel: return CopyWhole(sizeof(TAppExtension)) && CopySubBlocks();
        default: return false; // an unknown label ends reading with an error
        }
    }

    // The image descriptor, its colour table and the image data.
    bool CopyImage()
    {
        uint8_t descriptor[9];
        if (!CopyInto(descriptor, sizeof descriptor))
            return false;
        if ((descriptor[8] & kLocalColorTableFlag) && !CopyWhole(3 << ColorTableBits(descriptor[8])))
            return false;
        return CopyWhole(1) && CopySubBlocks(); // the minimum code size, then the data
    }

    // Sub-blocks up to the terminator; false where the source ends first.
    bool CopySubBlocks()
    {
        for (;;) {
            uint8_t length = 0;
            if (!CopyInto(&length, 1))
                return false;
            if (length == 0)
                return true;
            if (!CopyWhole(length))
                return false;
        }
    }

    bool CopyWhole(int64_t count) { return Copy(count) == count; }

    bool CopyInto(uint8_t* bytes, int64_t count)
    {
        for (int64_t i = 0; i < count; ++i) {
            if (!Next(bytes[i]))
                return false;
            Append(&bytes[i], 1);
        }
        return true;
    }

    int64_t Copy(int64_t count)
    {
        int64_t copied = 0;
        while (copied < count && Fill()) {
            const int64_t n = std::min(count - copied, FEnd - FAt);
            Append(FChunk.data() + FAt, n);
            FAt += n;
            copied += n;
        }
        return copied;
    }

    bool Next(uint8_t& byte)
    {
        if (!Fill())
            return false;
        byte = FChunk[static_cast<size_t>(FAt++)];
        return true;
    }

    void Append(const void* bytes, int64_t count) { FCopy.WriteBuffer(bytes, count); }

    // False at the end of the source or of what may be read.
    bool Fill()
    {
        if (FAt < FEnd)
            return true;
        const int64_t wanted = std::min<int64_t>(kChunk, kMaxInputBytes - FRead);
        FAt = 0;
        FEnd = wanted > 0 ? FSource.Read(FChunk.data(), wanted) : 0;
        FEnd = std::max<int64_t>(FEnd, 0);
        FRead += FEnd;
        return FEnd > 0;
    }

    static constexpr int64_t kChunk = 1 << 16;
    static constexpr int64_t kBytesPast = 16;
    TStream& FSource;
    TMemoryStream& FCopy;
    std::vector<uint8_t> FChunk = std::vector<uint8_t>(kChunk);
    int64_t FAt = 0;
    int64_t FEnd = 0;
    int64_t FRead = 0;
};

} // namespace

void CopyForwardGif(TStream& source, TMemoryStream& copy)
{
    TGifCopier(source, copy).CopyAll();
}

} // namespace spinnaroo
