#pragma once
// The colour tables of the optimised layout and how a frame indexes them. A
// frame that needs transparency writes it as an entry its own pixels never
// need: a spare entry with a colour no frame shows, or the entry of a colour
// the frame does not write, so that a table of exactly a power of two colours
// needs no extra entry. A frame's codes are as narrow as its highest entry allows.
#include "optimizer/FramePlan.h"
#include "gif/GifColorTable.h"

#include <optional>
#include <vector>

namespace spinnaroo {

struct TLayoutColours {
    TGIFColorTable Table;
    std::vector<int> EntryOf; // per composed colour, -1 where not in the table
    int Spare = -1;           // the entry of a colour no frame shows, -1 for none
};

// How one frame writes its pixels with a table.
struct TFrameIndexing {
    const TLayoutColours* Colours = nullptr;
    int Transparent = -1; // the entry written for transparency, -1 for none
    int CodeSize = 2;     // the LZW minimum code size: every entry written is below 2^CodeSize
};

// A colour no frame shows: `wish` when it is free.
TColor FreeColour(const std::vector<TColor>& shown, TColor wish);

// One table of every composed colour, the colours most frames write first,
// with a spare entry where padding leaves room for one or a frame needs it.
// None when the colours do not fit.
std::optional<TLayoutColours> GlobalColours(const TScreenSequence& frames, const std::vector<TFramePlan>& plans,
                                            TColor spare);

// The colours a frame of its own needs: those of its rectangle, or only those
// it must write when the kept ones do not fit beside them (then the kept
// pixels become see-through in `pixels`). None when even those do not fit.
std::optional<TLayoutColours> LocalColours(const TScreenSequence& frames, TFramePlan& plan, TFramePixels& pixels,
                                           TColor spare);

// The frame written with transparency for the pixels it keeps and for those
// it shows see-through; none when every entry is taken by what it must write.
std::optional<TFrameIndexing> WithTransparency(const TLayoutColours& colours, const TFramePlan& plan);
// The frame written without transparency; none when it shows see-through pixels.
std::optional<TFrameIndexing> WithoutTransparency(const TLayoutColours& colours, const TFramePlan& plan,
                                                 const TFramePixels& pixels);

} // namespace spinnaroo
