#pragma once
// What reading a damaged GIF finds, kept beside the image so that a front end
// can say which frames are damaged and why: damage to the stream outside any
// frame's image data, and per frame the kinds of damage to its image data.
#include <cstdint>

namespace spinnaroo {

enum TStreamDamageKind : uint8_t {
    sdNoTrailer,        // the data ends without the trailer
    sdCutShort,         // the data ends inside a block: screen, colour table, image descriptor
    sdStrayByte,        // a byte where a block must start starts none
    sdUnknownExtension, // an extension label GIF does not define
};

struct TStreamDamage {
    TStreamDamageKind Kind;
    int64_t Offset;  // the byte concerned, or the end of the data
    int FramesRead;  // the frames before it
};

// Kinds of damage to one frame's image data, as bits of a TFrameDamage value.
enum TFrameDamage : uint8_t {
    fdNone = 0,
    fdDataCutShort = 1 << 0,     // the file ends inside its image data
    fdCodeSize = 1 << 1,         // a minimum code size outside 2 to 9
    fdCodeOutOfRange = 1 << 2,   // a code above the next free one
    fdChainTooLong = 1 << 3,     // a string longer than the table can make
    fdPixelsMissing = 1 << 4,    // the data ends before the frame's last pixel
};

inline TFrameDamage operator|(TFrameDamage a, TFrameDamage b)
{
    return static_cast<TFrameDamage>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

// Whether a damaged file is read as far as it goes or refused at the first
// fault in its blocks.
enum TDamageHandling : uint8_t {
    dhRaise,          // a fault in the blocks raises; the frames before it stay
    dhKeepWhatIsRead, // a fault in the blocks ends reading, noted as stream damage
};

} // namespace spinnaroo
