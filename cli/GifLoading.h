#pragma once
// Loading the GIF file that info and frames work on.
#include "gif/GifImage.h"

#include <functional>
#include <memory>
#include <string>

namespace spinnaroo {

// The file name that stands for standard input, and how messages name it.
inline constexpr const char* StandardInputName = "-";
inline constexpr const char* StandardInputTitle = "standard input";
// How messages name the input `fileName`.
inline std::string InputTitle(const std::string& fileName)
{
    return fileName == StandardInputName ? StandardInputTitle : fileName;
}

// The image of `fileName` (standard input for "-") with every frame's data
// checked (Corrupted set where damaged) and no frame kept decoded;
// `frameChecked` hears of each frame checked (done, total). Of a pipe only
// the GIF it starts with is read. Any failure names the file, and a file that
// does not start with a GIF signature is called "not a GIF file".
std::unique_ptr<TGIFImage> LoadCheckedGif(const std::string& fileName,
                                          const std::function<void(int, int)>& frameChecked = {});

// One warning per frame whose image data is damaged (frames count from 0);
// `consequence` says what became of frame `index`.
void WarnOfDamagedFrames(const TGIFImage& image, const std::string& fileName,
                         const std::function<std::string(int index)>& consequence);

} // namespace spinnaroo
