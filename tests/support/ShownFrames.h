#pragma once
// What a GIF file shows, frame by frame, through our reader and composer:
// the composed pixels, each frame's delay and the loop. Header-only: only
// suites that link the GIF module include it.
#include "gif/FrameComposer.h"
#include "gif/GifImage.h"

#include <cstdint>
#include <vector>

namespace spinnaroo {

struct TShownFrames {
    std::vector<std::vector<uint32_t>> Frames; // as TFrameComposer::Pixels
    std::vector<int> Delays;                   // milliseconds
    bool Looping = false;
    int RepeatCount = 0;
};

inline std::vector<uint8_t> SavedBytes(TGIFImage& image)
{
    TMemoryStream bytes;
    image.SaveToStream(bytes);
    return bytes.Bytes();
}

inline TShownFrames ShownByUs(const std::vector<uint8_t>& bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    TGIFImage image;
    image.LoadFromStream(stream);
    TShownFrames shown{{}, {}, image.Looping(), image.RepeatCount()};
    TFrameComposer composer(image);
    for (int k = 0; k < image.Count(); ++k) {
        composer.ComposeFrame(k);
        shown.Frames.push_back(composer.Pixels());
        shown.Delays.push_back(image.Frames(k)->AnimateInterval());
    }
    return shown;
}

} // namespace spinnaroo
