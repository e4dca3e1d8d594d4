#pragma once
// Loading the GIF file that info and frames work on.
#include "gif/GifImage.h"

#include <memory>
#include <string>

namespace spinnaroo {

// The image of `fileName` with every frame decoded. Any failure names the file.
std::unique_ptr<TGIFImage> LoadDecodedGif(const std::string& fileName);

} // namespace spinnaroo
