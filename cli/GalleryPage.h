#pragma once
// The page of spinnaroo-cli gallery: every file it made, grouped by pattern,
// each shown on a light, a dark and the page-colour background with its
// size under it; HTML snippets are shown inline, with their text in a box to
// copy from. Plain HTML and CSS: it opens from disk, with no script and
// nothing fetched from elsewhere.
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spinnaroo {

struct TGalleryFile {
    std::string Name;    // file name in the page's folder
    std::string Kind;    // "GIF, smooth"
    uint64_t Bytes = 0;  // the file's size
    std::string Command; // the make command that writes it
    std::string Snippet; // an HTML snippet's text; empty for images
};

struct TGalleryPattern {
    std::string Name;    // as --pattern takes it
    std::vector<TGalleryFile> Files;
};

struct TGalleryPage {
    std::string Settings; // the make command every file was made with, but for pattern and output
    TColor PageColour;    // --back: the colour of the page the spinner is for
    int Size;             // width and height of the images
    std::vector<TGalleryPattern> Patterns;
};

std::string GalleryHtml(const TGalleryPage& page);

} // namespace spinnaroo
