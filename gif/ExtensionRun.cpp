/*
 * Holds a run of extension blocks as packed bytes plus one list of comment lines, and rebuilds
 * extension objects from them on demand. Each add appends a type byte and then either the control
 * record or a seven-bit-a-byte line count. Skip alone decodes that layout, moving a cursor that
 * also counts the comment lines, separators included, in front of each block. Materialize, List
 * and LastControlAndComment build on that walk.
 */
#include "gif/ExtensionRun.h"

#include "platform/GentleGrowth.h"

#include <cstring>

namespace spinnaroo {

namespace {

// The line in front of each comment block after the first line of the image comment.
constexpr const char* kCommentBlockSeparator = "\r\n\r\n";

constexpr size_t kControlBytes = sizeof(TGraphicControlExtension);
constexpr uint8_t kMoreCountBytes = 0x80;

} // namespace

void TExtensionRun::AppendBlockBytes(const void* bytes, size_t count)
{
    ReserveGently(FBlocks, count);
    const auto* first = static_cast<const uint8_t*>(bytes);
    FBlocks.insert(FBlocks.end(), first, first + count);
}

void TExtensionRun::AddControl(const TGraphicControlExtension& control)
{
    const uint8_t type = etGraphic;
    AppendBlockBytes(&type, 1);
    AppendBlockBytes(&control, kControlBytes);
}

void TExtensionRun::ReadComment(TStream& stream)
{
    // Only once a line exists does a block get a separator, so the first block's lines open the
    // list.
    if (FLines.Count() > 0)
        FLines.Add(kCommentBlockSeparator);
    // Counting from here leaves the separator out of the block's own count.
    const int before = FLines.Count();
    AppendSubBlocks(stream, false, FLines);
    // The type byte and at most five bytes of a 32-bit count.
    uint8_t block[6] = {etComment};
    size_t length = 1;
    // For example, 300 lines become 0xAC (low bits with the more flag) then 0x02.
    for (auto lines = static_cast<uint32_t>(FLines.Count() - before);; lines >>= 7) {
        block[length++] = static_cast<uint8_t>((lines & 0x7F) | (lines > 0x7F ? kMoreCountBytes : 0));
        if (lines <= 0x7F)
            break;
    }
    AppendBlockBytes(block, length);
}

void TExtensionRun::Clear()
{
    FBlocks.clear();
    FLines.Clear();
}

TExtensionType TExtensionRun::Skip(TCursor& cursor) const
{
    const auto type = static_cast<TExtensionType>(FBlocks[cursor.Block]);
    ++cursor.Block;
    if (type == etGraphic) {
        // A control block holds no lines, so only its record bytes are skipped.
        cursor.Block += kControlBytes;
    } else {
        size_t count = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = FBlocks[cursor.Block++];
            count |= size_t{byte & 0x7Fu} << shift;
            if ((byte & kMoreCountBytes) == 0)
                break;
        }
        // A later comment also passes its separator: a second block of 3 lines after a first of 2
        // moves Line from 2 to 6.
        cursor.Line += (cursor.Line > 0 ? 1 : 0) + count;
    }
    return type;
}

void TExtensionRun::ForEachControl(const std::function<void(const TGraphicControlExtension&)>& each) const
{
    for (TCursor cursor; cursor.Block < FBlocks.size();) {
        const size_t start = cursor.Block;
        if (Skip(cursor) != etGraphic)
            continue;
        TGraphicControlExtension control;
        std::memcpy(&control, FBlocks.data() + start + 1, kControlBytes);
        each(control);
    }
}

std::unique_ptr<TExtension> TExtensionRun::Materialize(TCursor& cursor) const
{
    auto extension = std::make_unique<TExtension>();
    const TCursor start = cursor;
    extension->FExtType = Skip(cursor);
    if (extension->FExtType == etGraphic) {
        std::memcpy(&extension->FExtRec.GCE, FBlocks.data() + start.Block + 1, kControlBytes);
    } else {
        // The comment's own lines follow the separator in front of it.
        extension->FData = std::make_unique<TStringList>();
        // Steps over the separator line that Skip counted in front of a later block.
        const size_t firstLine = start.Line + (start.Line > 0 ? 1 : 0);
        extension->FData->AddLines(FLines, static_cast<int>(firstLine), static_cast<int>(cursor.Line));
    }
    return extension;
}

std::unique_ptr<TExtensionList> TExtensionRun::List() const
{
    if (Empty())
        return nullptr;
    auto list = std::make_unique<TExtensionList>();
    for (TCursor cursor; cursor.Block < FBlocks.size();)
        list->push_back(Materialize(cursor));
    return list;
}

std::unique_ptr<TExtensionList> TExtensionRun::LastControlAndComment() const
{
    if (Empty())
        return nullptr;
    // A cursor left at the end of the bytes means that kind never appeared, and it is left out
    // below.
    TCursor lastControl{FBlocks.size(), 0};
    TCursor lastComment{FBlocks.size(), 0};
    for (TCursor cursor; cursor.Block < FBlocks.size();) {
        const TCursor start = cursor;
        (Skip(cursor) == etGraphic ? lastControl : lastComment) = start;
    }
    TCursor* inFileOrder[] = {&lastControl, &lastComment};
    // Ordering the two cursors by byte offset restores file order.
    if (lastComment.Block < lastControl.Block)
        std::swap(inFileOrder[0], inFileOrder[1]);
    auto list = std::make_unique<TExtensionList>();
    for (TCursor* block : inFileOrder)
        if (block->Block < FBlocks.size())
            list->push_back(Materialize(*block));
    return list;
}

TStringList TExtensionRun::TakeImageComment()
{
    // Moving the lines out before Clear hands them over and leaves the run empty.
    TStringList comment = std::move(FLines);
    Clear();
    return comment;
}

} // namespace spinnaroo
