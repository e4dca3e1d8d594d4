#pragma once
// The fixed bytes and bit fields of the GIF87a/GIF89a format, named once for
// the reader, the writer, the extension blocks and frame encoding.
#include <cstdint>

namespace spinnaroo {

// ---- header ------------------------------------------------------------------
inline constexpr char kGifSignature[] = "GIF";
inline constexpr char kGifVersion87a[] = "87a";
inline constexpr char kGifVersion89a[] = "89a";
inline constexpr int kGifSignatureSize = 3;
inline constexpr int kGifVersionSize = 3;

// ---- blocks --------------------------------------------------------------------
inline constexpr uint8_t kExtensionIntroducer = 0x21;
inline constexpr uint8_t kImageSeparator = 0x2C;
inline constexpr uint8_t kTrailer = 0x3B;
// A zero-length data sub-block ends a run of sub-blocks.
inline constexpr uint8_t kBlockTerminator = 0x00;

// ---- extension labels (the byte after the introducer) ----------------------------
inline constexpr uint8_t kGraphicControlLabel = 0xF9;
inline constexpr uint8_t kPlainTextLabel = 0x01;
inline constexpr uint8_t kApplicationLabel = 0xFF;
inline constexpr uint8_t kCommentLabel = 0xFE;

// ---- colour table size: the low three bits of both descriptors' packed fields ----
// A table of 2^(field + 1) entries.
inline constexpr uint8_t kColorTableSizeMask = 0x07;

// The bits per entry a packed field gives its colour table (1 to 8).
constexpr int ColorTableBits(uint8_t packed) { return (packed & kColorTableSizeMask) + 1; }
// The size field of a table with 2^bits entries.
constexpr uint8_t ColorTableSizeField(int bits) { return static_cast<uint8_t>((bits - 1) & kColorTableSizeMask); }
// The fewest bits (at least 1) whose table holds `count` colours.
constexpr int BitsForColorCount(int count)
{
    int bits = 1;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// ---- logical screen descriptor packed fields ------------------------------------
inline constexpr uint8_t kGlobalColorTableFlag = 0x80;
// Bits 4-6: colour resolution minus one.
inline constexpr int kColorResolutionShift = 4;

constexpr int ColorResolutionBits(uint8_t packed) { return ((packed >> kColorResolutionShift) & 7) + 1; }
constexpr uint8_t ColorResolutionField(int bits) { return static_cast<uint8_t>((bits - 1) << kColorResolutionShift); }

// ---- image descriptor packed fields ----------------------------------------------
inline constexpr uint8_t kLocalColorTableFlag = 0x80;
inline constexpr uint8_t kInterlaceFlag = 0x40;

// ---- graphic control extension -------------------------------------------------
inline constexpr uint8_t kGraphicControlBlockSize = 4;
// A frame's delay field: whole hundredths of a second, the rest of `msec` cut off.
constexpr int GifDelayOfMSec(int msec) { return msec / 10; }
inline constexpr uint8_t kTransparentColorFlag = 0x01;
// Bits 2-4: the disposal method.
inline constexpr int kDisposalShift = 2;
inline constexpr uint8_t kDisposalMask = 0x07;

constexpr uint8_t DisposalField(uint8_t packed) { return (packed >> kDisposalShift) & kDisposalMask; }
// `packed` with its disposal bits replaced by `disposal`.
constexpr uint8_t WithDisposalField(uint8_t packed, int disposal)
{
    return static_cast<uint8_t>((packed & ~(kDisposalMask << kDisposalShift)) |
                                ((disposal & kDisposalMask) << kDisposalShift));
}

// ---- application extensions ------------------------------------------------------
// Eight identifier bytes and three authentication bytes.
inline constexpr uint8_t kApplicationBlockSize = 11;
inline constexpr char kNetscapeLoopIdentifier[] = "NETSCAPE2.0";
inline constexpr char kAnimExtsLoopIdentifier[] = "ANIMEXTS1.0";
// The loop sub-block: its id and a 16-bit loop count.
inline constexpr uint8_t kLoopSubBlockSize = 3;
inline constexpr uint8_t kLoopSubBlockId = 1;

// The largest loop count an image keeps; larger ones are clamped to it.
inline constexpr uint16_t kMaxRepeatCount = 30000;

} // namespace spinnaroo
