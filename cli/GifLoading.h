#pragma once
// Loading the GIF file that info and frames work on.
#include "gif/GifImage.h"

#include <functional>
#include <memory>
#include <string>

namespace spinnaroo {

// The image of `fileName` with every frame decoded; `frameDecoded` hears of
// each frame decoded (done, total). Any failure names the file, and a file
// that does not start with a GIF signature is called "not a GIF file".
std::unique_ptr<TGIFImage> LoadDecodedGif(const std::string& fileName,
                                          const std::function<void(int, int)>& frameDecoded = {});

// One warning per frame whose image data is damaged (frames count from 0);
// `consequence` says what became of frame `index`.
void WarnOfDamagedFrames(const TGIFImage& image, const std::string& fileName,
                         const std::function<std::string(int index)>& consequence);

} // namespace spinnaroo
