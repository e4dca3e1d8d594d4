#pragma once
// Loading the GIF file that info and frames work on: checked once a frame at
// a time, then read again frame by frame, so that a file of a million frames
// costs a few bytes a frame.
#include "gif/GifImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spinnaroo {

// The file name that stands for standard input, and how messages name it.
inline constexpr const char* StandardInputName = "-";
inline constexpr const char* StandardInputTitle = "standard input";
// How messages name the input `fileName`.
inline std::string InputTitle(const std::string& fileName)
{
    return fileName == StandardInputName ? StandardInputTitle : fileName;
}

// What checking a frame found.
struct TFrameCheck {
    TFrameDamage Damage = fdNone;
    bool Corrupted = false;
    bool Transparent = false; // the frame names a transparent colour

    // Whether reading or decoding found the frame damaged.
    bool Damaged() const { return Corrupted || Damage != fdNone; }
};

// A GIF file with every frame's data checked. A damaged file is read as far
// as it goes, as browsers read it: the frames before the damage, and a cut
// frame with the pixels its data holds.
class TCheckedGif {
public:
    // Reads `fileName` (standard input for "-"; of a pipe only the GIF it
    // starts with) and decodes every frame to find its damage, keeping no
    // frame; `progress` hears how far the reading has come (done, total).
    // Any failure names the file, and a file that does not start with a GIF
    // signature is called "not a GIF file".
    explicit TCheckedGif(const std::string& fileName, const std::function<void(int, int)>& progress = {});
    ~TCheckedGif();
    TCheckedGif(const TCheckedGif&) = delete;
    TCheckedGif& operator=(const TCheckedGif&) = delete;

    // What the file says of the whole image; the image holds no frame.
    TGIFImage& Image() { return FImage; }
    int FrameCount() const { return static_cast<int>(FFrames.size()); }
    const TFrameCheck& Frame(int index) const { return FFrames.at(static_cast<size_t>(index)); }
    // The logical screen as the image gives it with its frames: 0 x 0 without any.
    TPoint Screen() const { return FScreen; }
    // The pixels of all frames together.
    int64_t TotalPixels() const { return FTotalPixels; }
    // Whether anything in the file is damaged, its blocks or a frame.
    bool Damaged() const;

    // Reads the frames again, in order, handing each with its index to
    // `eachFrame`; a frame is let go of when the next is read.
    void ForEachFrame(const std::function<void(TGIFFrame& frame, int index)>& eachFrame);

    // One warning for each damage to the stream and one per damaged frame
    // (frames count from 0), saying why; `consequence`, where given, says what
    // became of frame `index`.
    void WarnOfDamage(const std::function<std::string(int index)>& consequence = {}) const;

private:
    // The GIF read from the start again.
    TStream& Rewound();

    std::string FFileName;
    std::unique_ptr<TFileStream> FFile;
    // A pipe cannot go back to its start: the GIF it starts with is copied.
    std::unique_ptr<TMemoryStream> FPiped;
    TGIFImage FImage;
    std::vector<TFrameCheck> FFrames;
    TPoint FScreen;
    int64_t FTotalPixels = 0;
};

} // namespace spinnaroo
