#pragma once
// The optimised layout of an encoded image: the same composed frames (count,
// delays, loop, every visible pixel and every see-through one) in fewer bytes.
// One global table of only the colours shown (tables of their own where a
// frame's fewer colours give narrower codes, or where the image shows more
// than a table holds), each frame cropped to what changes, transparency
// written as an entry the frame does not need, codes as narrow as the
// frame's entries allow, pixels the screen already shows written as whatever
// keeps the compressed data shortest, and per frame the disposal that clears
// what the next frame no longer shows.

namespace spinnaroo {

class TGIFImage;

// Rewrites the frames of `image` in that layout; frames awaiting compression
// (TGIFImage::IndexAllFrames) are read from their indices. Returns false when
// a frame would need more colours than a table holds, leaving encoded frames
// as they were; frames awaiting compression have then given up their indices.
bool OptimizeLayout(TGIFImage& image);

} // namespace spinnaroo
