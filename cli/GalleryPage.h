#pragma once
// The page of spinnaroo-cli gallery: every file it made, by pattern, exact
// and smooth in two aligned rows, each file shown on the page colour and on
// a light and a dark page that the foreground stands out from, with its
// format, size and the command that makes it, to select or copy. HTML
// snippets and sprite sheets are shown as pasted into a page; a Lottie file,
// which needs a player the page does not carry, is shown as a still of its
// first frame and linked. It opens from disk and fetches nothing from
// elsewhere; its only script copies commands.
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spinnaroo {

enum TGalleryShow : uint8_t {
    gsImage,   // an <img> of the file
    gsSnippet, // the file's markup, pasted; its text to copy
    gsSprite,  // the file is a stylesheet, Markup the element it animates; Companion its sheet
    gsLink,    // a link to the file, and its Still where there is one
};

struct TGalleryFile {
    std::string Name;    // file name in the page's folder
    std::string Format;  // "WebP", "Sprite sheet"
    std::string Variant; // "exact" or "smooth": the row it is shown in
    uint64_t Bytes = 0;  // the file's size
    std::string Command; // the make command that writes it
    TGalleryShow Show = gsImage;
    std::string Markup;         // what gsSnippet and gsSprite paste
    std::string Companion;      // a second file make writes with it (a sprite sheet's PNG)
    uint64_t CompanionBytes = 0;
    std::string Still; // a picture of the first frame of a file the page cannot play
};

struct TGalleryPattern {
    std::string Name; // as --pattern takes it
    std::vector<TGalleryFile> Files; // row by row, each row in the same order of formats
};

struct TGalleryPage {
    std::string Settings; // the make command every file was made with, but for pattern and output
    TColor PageColour;    // --back: the colour of the page the spinner is for
    TColor Foreground;    // --fore
    int Size;             // width and height of the images
    std::vector<TGalleryPattern> Patterns;
};

std::string GalleryHtml(const TGalleryPage& page);

} // namespace spinnaroo
