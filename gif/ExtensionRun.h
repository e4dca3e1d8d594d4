#pragma once
// A run of extension blocks as the reader meets it. Whose the run is shows
// only where it ends: the frame's whose image block follows, or the image
// comment's when no image follows. Until then the kept blocks (graphic
// controls and comments) are held as a few bytes each, not one object a block,
// so that a run of millions of blocks costs about what it takes in the file.
#include "gif/GifExtensions.h"
#include "platform/StringList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spinnaroo {

class TExtensionRun {
public:
    // Keeps a graphic control block at the end of the run.
    void AddControl(const TGraphicControlExtension& control);
    // Reads the sub-blocks of a comment block, `stream` standing behind its
    // label, and keeps the comment at the end of the run.
    void ReadComment(TStream& stream);
    // Forgets every block kept so far.
    void Clear();
    bool Empty() const { return FBlocks.empty(); }

    // Each graphic control in file order.
    void ForEachControl(const std::function<void(const TGraphicControlExtension&)>& each) const;
    // Every block as an extension list; null for an empty run.
    std::unique_ptr<TExtensionList> List() const;
    // The last graphic control and the last comment block, in file order:
    // what a frame's settings end with and where its comment comes from.
    // Null for an empty run.
    std::unique_ptr<TExtensionList> LastControlAndComment() const;
    // The comments as the image comment of a run that no image follows: the
    // lines of every comment block, a separator line in front of each block
    // once there is a line. The run is left empty.
    TStringList TakeImageComment();

private:
    // One step through the blocks: where the next block starts and how many
    // lines come before its own.
    struct TCursor {
        size_t Block = 0;
        size_t Line = 0;
    };
    // Moves `cursor` past the block it stands on, telling its type.
    TExtensionType Skip(TCursor& cursor) const;
    // The block at `cursor` as an extension object; moves `cursor` past it.
    std::unique_ptr<TExtension> Materialize(TCursor& cursor) const;

    // Appends `bytes` to FBlocks.
    void AppendBlockBytes(const void* bytes, size_t count);

    // Each block: its type byte, then a graphic control's six record bytes or
    // the count of a comment's own lines, seven bits a byte from the lowest,
    // the top bit set on every byte but the last (one byte up to 127 lines).
    std::vector<uint8_t> FBlocks;
    // The lines of the comment blocks as the image comment holds them.
    TStringList FLines;
};

} // namespace spinnaroo
