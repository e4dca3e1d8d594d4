/*
 * Reads and writes GIF extension blocks and keeps each block in a TExtension. ParseExtension reads
 * the label byte, then copies the block's fixed record straight into the packed union, then reads
 * any data sub-blocks into a string list. EmitExtensionList writes the same three parts back in
 * that order. The fixed records are copied as raw bytes, so their layout must match the file,
 * little-endian fields included. LocateExtension, IsLoopExtension and LoopCount inspect a frame's
 * list once it has been read or built.
 */
#include "gif/GifExtensions.h"

#include "gif/GifErrors.h"
#include "gif/GifFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace spinnaroo {

// The records are read and written as the bytes of the file.
static_assert(std::endian::native == std::endian::little);

namespace {

// Sub-block bytes of comments and plain text are text in the system's 8-bit
// code page (UTF-8 here); application data is kept byte for byte. Both are the
// identity today, but they stay two paths.
std::string AnsiBytesToText(const uint8_t* bytes, size_t count)
{
    // Each byte becomes one char with no conversion, so bytes above 0x7F pass through unchanged.
    return std::string(reinterpret_cast<const char*>(bytes), count);
}
std::string_view TextToAnsiBytes(std::string_view text) { return text; }
std::string RawBytesToItem(const uint8_t* bytes, size_t count)
{
    return std::string(reinterpret_cast<const char*>(bytes), count);
}
std::string_view ItemToRawBytes(std::string_view item) { return item; }

// Reads what is there of `count` bytes; the rest of `buffer` stays as it was.
void ReadAvailable(TStream& stream, void* buffer, int64_t count) { stream.Read(buffer, count); }

// The extension type a label byte stands for; raises for labels we do not know.
TExtensionType ExtensionTypeOfLabel(uint8_t label)
{
    // Tries each of the four known types in turn: a label of 0xFE gives etComment.
    for (TExtensionType type : {etGraphic, etPlainText, etApplication, etComment})
        if (ExtensionLabel(type) == label)
            return type;
    // RaiseGifError never returns, so no value is needed after it.
    RaiseGifError(geUnknownExtension, label);
}

} // namespace

uint8_t ExtensionLabel(TExtensionType type)
{
    switch (type) {
    case etGraphic: return kGraphicControlLabel;
    case etPlainText: return kPlainTextLabel;
    case etApplication: return kApplicationLabel;
    case etComment: return kCommentLabel;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

// The record starts zeroed, so fields that a short read does not reach stay zero, because
// ReadAvailable leaves them untouched.
TExtension::TExtension() { std::memset(&FExtRec, 0, sizeof(FExtRec)); }

void TExtension::Assign(TPersistent* source)
{
    auto* other = dynamic_cast<TExtension*>(source);
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FExtType = other->FExtType;
    std::memcpy(&FExtRec, &other->FExtRec, sizeof(FExtRec));
    // A source without data leaves this extension's own FData as it was.
    if (other->FData) {
        if (!FData)
            FData = std::make_unique<TStringList>();
        FData->Assign(*other->FData);
    }
}

bool TExtension::IsLoopExtension() const
{
    if (FExtType != etApplication || !FData || FData->Count() < 1)
        return false;
    // Compares at most 11 bytes, or fewer if the block declares a smaller size.
    const size_t n = std::min<size_t>(FExtRec.APPE.BlockSize, kApplicationBlockSize);
    uint8_t identifier[kApplicationBlockSize];
    // The 8 identifier bytes and the 3 authentication bytes are joined so that a single compare
    // covers an identifier such as "NETSCAPE" followed by "2.0".
    std::memcpy(identifier, FExtRec.APPE.AppId, sizeof FExtRec.APPE.AppId);
    std::memcpy(identifier + sizeof FExtRec.APPE.AppId, FExtRec.APPE.Authentication,
                sizeof FExtRec.APPE.Authentication);
    if (std::memcmp(identifier, kNetscapeLoopIdentifier, n) != 0 &&
        std::memcmp(identifier, kAnimExtsLoopIdentifier, n) != 0)
        return false;
    const std::string line = FData->Strings(0);
    const std::string_view data = ItemToRawBytes(line);
    // The first sub-block must hold at least 3 bytes and begin with id 1.
    return data.size() >= kLoopSubBlockSize && static_cast<uint8_t>(data[0]) == kLoopSubBlockId;
}

// Reads bytes 1 and 2 of the first item without checks, so call this only when IsLoopExtension is
// true.
uint16_t TExtension::LoopCount() const
{
    const std::string line = FData->Strings(0);
    const std::string_view data = ItemToRawBytes(line);
    // Little-endian: the bytes 01 E8 03 give 0x03E8, which is 1000 loops.
    return static_cast<uint16_t>(static_cast<uint8_t>(data[1]) | (static_cast<uint8_t>(data[2]) << 8));
}

TExtension* LocateExtension(const TExtensionList* list, TExtensionType type)
{
    if (list == nullptr)
        return nullptr;
    // Walks backwards so that the last block of the type wins. Null entries are skipped.
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (*it && (*it)->FExtType == type)
            return it->get();
    return nullptr;
}

std::unique_ptr<TStringList> SubBlocksToList(TStream& stream, bool asBytes)
{
    auto list = std::make_unique<TStringList>();
    AppendSubBlocks(stream, asBytes, *list);
    return list;
}

void AppendSubBlocks(TStream& stream, bool asBytes, TStringList& lines)
{
    uint8_t block[255];
    // Stops at a zero length byte or at the end of the stream. A run without its terminator is not
    // an error.
    while (stream.Remaining() > 0) {
        const uint8_t length = stream.ReadByte();
        if (length == 0)
            break;
        // A sub-block cut short by the end of the data keeps what is there.
        const auto got = static_cast<size_t>(stream.Read(block, length));
        // `got` may be less than `length` when the data is cut short.
        lines.Add(asBytes ? RawBytesToItem(block, got) : AnsiBytesToText(block, got));
    }
}

void ListToSubBlocks(TStream& stream, const TStringList* lines, bool asBytes)
{
    if (lines != nullptr) {
        for (const std::string_view line : *lines) {
            const std::string_view bytes = asBytes ? ItemToRawBytes(line) : TextToAnsiBytes(line);
            // A longer line loses the rest: a line is never split over sub-blocks.
            const size_t n = std::min<size_t>(bytes.size(), 255);
            // An empty line is skipped because its zero length byte would be read back as the
            // terminator and end the run early.
            if (n == 0)
                continue;
            stream.WriteByte(static_cast<uint8_t>(n));
            stream.WriteBuffer(bytes.data(), static_cast<int64_t>(n));
        }
    }
    // The terminator is always written, even for a null or empty list.
    stream.WriteByte(kBlockTerminator);
}

std::unique_ptr<TExtension> ParseExtension(TStream& stream)
{
    return ParseExtensionBody(stream, ParseExtensionLabel(stream));
}

TExtensionType ParseExtensionLabel(TStream& stream)
{
    uint8_t label = 0;
    // At the end of the stream the label stays 0. That matches no known label, so
    // ExtensionTypeOfLabel raises.
    ReadAvailable(stream, &label, 1);
    return ExtensionTypeOfLabel(label);
}

std::unique_ptr<TExtension> ParseExtensionBody(TStream& stream, TExtensionType type)
{
    auto extension = std::make_unique<TExtension>();
    extension->FExtType = type;
    switch (type) {
    case etGraphic:
        // The six bytes read here include the block's own terminator, so no sub-block run follows.
        ReadAvailable(stream, &extension->FExtRec.GCE, sizeof(TGraphicControlExtension));
        break;
    case etComment:
        // A comment has no fixed part; its text starts at the first sub-block.
        extension->FData = SubBlocksToList(stream, false);
        break;
    case etPlainText:
        ReadAvailable(stream, &extension->FExtRec.PTE, sizeof(TPlainTextExtension));
        extension->FData = SubBlocksToList(stream, false);
        break;
    case etApplication:
        ReadAvailable(stream, &extension->FExtRec.APPE, sizeof(TAppExtension));
        extension->FData = SubBlocksToList(stream, true);
        break;
    }
    return extension;
}

void EmitExtensionList(TStream& stream, const TExtensionList* list)
{
    if (list == nullptr)
        return;
    for (const auto& extension : *list) {
        if (!extension)
            continue;
        stream.WriteByte(kExtensionIntroducer);
        // The introducer and label come first, because ParseExtension expects the stream to stand
        // just after the introducer.
        stream.WriteByte(ExtensionLabel(extension->FExtType));
        const TExtensionRecord& record = extension->FExtRec;
        switch (extension->FExtType) {
        case etGraphic:
            stream.WriteBuffer(&record.GCE, sizeof(TGraphicControlExtension));
            break;
        case etPlainText:
            stream.WriteBuffer(&record.PTE, sizeof(TPlainTextExtension));
            ListToSubBlocks(stream, extension->FData.get(), false);
            break;
        case etApplication:
            stream.WriteBuffer(&record.APPE, sizeof(TAppExtension));
            ListToSubBlocks(stream, extension->FData.get(), true);
            break;
        case etComment:
            ListToSubBlocks(stream, extension->FData.get(), false);
            break;
        }
    }
}

uint8_t NextBlockByte(TStream& stream)
{
    uint8_t b = 0;
    // Skips zero padding between blocks. It returns 0 only when the stream runs out.
    while (b == 0 && stream.Remaining() > 0)
        b = stream.ReadByte();
    return b;
}

} // namespace spinnaroo
