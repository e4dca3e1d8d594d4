#pragma once
// Reading a GIF a frame at a time, for going once through files with more
// frames than are worth holding at once: the image holds what the stream says
// of the whole image and only the frame read last.
#include "gif/GifImage.h"
#include "platform/ReadAheadStream.h"

#include <optional>

namespace spinnaroo {

class TFrameByFrameReader {
public:
    // Starts reading the GIF at `stream`'s position into `image`, which is
    // reset first: the header and the logical screen are read here, faults
    // handled as the image's DamageHandling says. `image` and `stream` must
    // outlive the reader.
    TFrameByFrameReader(TGIFImage& image, TStream& stream);
    TFrameByFrameReader(const TFrameByFrameReader&) = delete;
    TFrameByFrameReader& operator=(const TFrameByFrameReader&) = delete;

    // Reads on to the next frame and makes it the image's only frame, letting
    // go of the one before; null once the blocks end. The frame's data is
    // undecoded, as LoadFromStreamWithoutDecoding leaves it; of the extension
    // blocks in front of its image the frame keeps the last graphic control
    // and the last comment, so a run of millions of blocks is not held as
    // objects (its settings and Comment are as reading the whole file gives
    // them). After the last
    // frame the image holds none and knows everything the stream says of
    // itself (loop, comment, damage), and `stream` stands past the GIF.
    TGIFFrame* NextFrame();
    // How far the reading has come, of how far it can go, in bytes.
    int64_t BytesRead() { return FBuffer ? FBuffer->Position() : 0; }
    int64_t BytesReadable() { return FBuffer ? FBuffer->Size() : 0; }

private:
    TGIFImage& FImage;
    std::optional<TReadAheadStream> FBuffer;
    uint8_t FBlockByte = 0;
    bool FEnded = true;
};

} // namespace spinnaroo
