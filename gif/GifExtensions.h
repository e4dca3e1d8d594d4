#pragma once
// GIF89a extension blocks: the object that keeps one block in a frame's list,
// the records mirroring each block's fixed part, the list routines and the
// routines that read and write blocks and their data sub-blocks.
#include "platform/Graphic.h"
#include "platform/Streams.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace spinnaroo {

enum TExtensionType : uint8_t { etGraphic, etPlainText, etApplication, etComment };

// The label byte that follows the extension introducer 0x21.
uint8_t ExtensionLabel(TExtensionType type);

#pragma pack(push, 1)
struct TGraphicControlExtension {
    uint8_t BlockSize;             // 4
    uint8_t PackedFields;          // bit 0 transparent, bit 1 user input, bits 2-4 disposal
    uint16_t DelayTime;            // hundredths of a second
    uint8_t TransparentColorIndex;
    uint8_t Terminator;
};

struct TPlainTextExtension {
    uint8_t BlockSize; // 12
    uint16_t Left;
    uint16_t Top;
    uint16_t Width;
    uint16_t Height;
    uint8_t CellWidth;
    uint8_t CellHeight;
    uint8_t FGColorIndex;
    uint8_t BGColorIndex;
};

struct TAppExtension {
    uint8_t BlockSize; // 11
    uint8_t AppId[8];
    uint8_t Authentication[3];
};

// The variant in use is told by TExtension::FExtType, not by ExtensionType.
struct TExtensionRecord {
    TExtensionType ExtensionType;
    union {
        TGraphicControlExtension GCE;
        TPlainTextExtension PTE;
        TAppExtension APPE;
    };
};
#pragma pack(pop)

static_assert(sizeof(TGraphicControlExtension) == 6);
static_assert(sizeof(TPlainTextExtension) == 13);
static_assert(sizeof(TAppExtension) == 12);
static_assert(sizeof(TExtensionRecord) == 14);

class TExtension : public TPersistent {
public:
    TExtension();
    std::string ClassName() const override { return "TExtension"; }
    void Assign(TPersistent* source) override;

    // An application block carrying a loop count ("NETSCAPE2.0" or "ANIMEXTS1.0").
    bool IsLoopExtension() const;
    // The loop count of a loop extension.
    uint16_t LoopCount() const;

    TExtensionType FExtType = etGraphic;
    std::unique_ptr<TStringList> FData; // one item per data sub-block; a comment's lines
    TExtensionRecord FExtRec;
};

// A frame's extensions in file or creation order; items may be absent.
using TExtensionList = std::vector<std::unique_ptr<TExtension>>;

// The last extension of `type` in the list, or nullptr.
TExtension* LocateExtension(const TExtensionList* list, TExtensionType type);

// Reads one extension block; `stream` stands just behind the introducer 0x21.
std::unique_ptr<TExtension> ParseExtension(TStream& stream);
// The two steps of ParseExtension: the label, raising for labels we do not
// know, and what follows it.
TExtensionType ParseExtensionLabel(TStream& stream);
std::unique_ptr<TExtension> ParseExtensionBody(TStream& stream, TExtensionType type);
// Reads data sub-blocks up to and including the terminator; `asBytes` keeps
// each byte as one character, otherwise the bytes are read as text.
std::unique_ptr<TStringList> SubBlocksToList(TStream& stream, bool asBytes);
// SubBlocksToList adding the items to the end of `lines`.
void AppendSubBlocks(TStream& stream, bool asBytes, TStringList& lines);
// Writes one sub-block per non-empty line (at most 255 bytes, the rest is
// dropped) and the terminator; a null list writes the terminator alone.
void ListToSubBlocks(TStream& stream, const TStringList* lines, bool asBytes);
void EmitExtensionList(TStream& stream, const TExtensionList* list);
// Skips zero bytes; the next non-zero byte, or 0 at the end of the stream.
uint8_t NextBlockByte(TStream& stream);

} // namespace spinnaroo
