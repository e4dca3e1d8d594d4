#include "gif/ExtensionRun.h"

#include <cstdint>
#include <cstring>

namespace spinnaroo {

namespace {

// The line in front of each comment block after the first line of the image comment.
constexpr const char* kCommentBlockSeparator = "\r\n\r\n";

using TLineCount = uint32_t;

constexpr size_t kControlBytes = sizeof(TGraphicControlExtension);
constexpr size_t kCommentBytes = sizeof(TLineCount);

// The iterator at line `index` of `lines`.
TStringList::const_iterator LineAt(const TStringList& lines, size_t index) { return {&lines, index}; }

} // namespace

void TExtensionRun::AddControl(const TGraphicControlExtension& control)
{
    FBlocks.push_back(static_cast<char>(etGraphic));
    FBlocks.append(reinterpret_cast<const char*>(&control), kControlBytes);
}

void TExtensionRun::ReadComment(TStream& stream)
{
    if (FLines.Count() > 0)
        FLines.Add(kCommentBlockSeparator);
    const int before = FLines.Count();
    AppendSubBlocks(stream, false, FLines);
    const auto count = static_cast<TLineCount>(FLines.Count() - before);
    FBlocks.push_back(static_cast<char>(etComment));
    FBlocks.append(reinterpret_cast<const char*>(&count), kCommentBytes);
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
        cursor.Block += kControlBytes;
    } else {
        TLineCount count = 0;
        std::memcpy(&count, FBlocks.data() + cursor.Block, kCommentBytes);
        cursor.Block += kCommentBytes;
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
        const size_t firstLine = start.Line + (start.Line > 0 ? 1 : 0);
        for (auto line = LineAt(FLines, firstLine), last = LineAt(FLines, cursor.Line); line != last; ++line)
            extension->FData->Add(*line);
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
    TCursor lastControl{FBlocks.size(), 0};
    TCursor lastComment{FBlocks.size(), 0};
    for (TCursor cursor; cursor.Block < FBlocks.size();) {
        const TCursor start = cursor;
        (Skip(cursor) == etGraphic ? lastControl : lastComment) = start;
    }
    TCursor* inFileOrder[] = {&lastControl, &lastComment};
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
    TStringList comment = std::move(FLines);
    Clear();
    return comment;
}

} // namespace spinnaroo
