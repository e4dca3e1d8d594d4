#pragma once
// A decoded GIF frame as a still PNG file, written from the frame's palette
// indices a row at a time: a frame that declares far more pixels than its data
// holds costs memory for its data, not for its declared size.
#include <string>

namespace spinnaroo {

class TGIFFrame;

// Pixels of the frame's transparent colour are fully transparent; the file is
// replaced only once the new one is complete.
void SaveFramePng(TGIFFrame& Frame, const std::string& FileName);

} // namespace spinnaroo
