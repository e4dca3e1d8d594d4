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
// checked (Corrupted and Damage set where damaged) and no frame kept decoded;
// `frameChecked` hears of each frame checked (done, total). Of a pipe only
// the GIF it starts with is read. A damaged file is read as far as it goes,
// as browsers read it: the frames before the damage, and a cut frame with the
// pixels its data holds. Any failure names the file, and a file that does not
// start with a GIF signature is called "not a GIF file".
std::unique_ptr<TGIFImage> LoadCheckedGif(const std::string& fileName,
                                          const std::function<void(int, int)>& frameChecked = {});

// Whether reading or decoding found the frame damaged.
bool FrameDamaged(const TGIFFrame& frame);
// Whether anything in the image is damaged, its blocks or a frame.
bool ImageDamaged(const TGIFImage& image);

// One warning for each damage to the stream and one per damaged frame
// (frames count from 0), saying why; `consequence`, where given, says what
// became of frame `index`.
void WarnOfDamage(const TGIFImage& image, const std::string& fileName,
                  const std::function<std::string(int index)>& consequence = {});

} // namespace spinnaroo
