// Writes a photo-like single-frame GIF with giflib: a diagonal gradient over a
// 256-entry colour ramp with +-3 of pseudo-random noise per pixel, as camera
// pictures reduced to 256 colours look to an LZW coder (few repeats).
// Usage: photo-gif SIZE OUTPUT.gif
#include <gif_lib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: photo-gif SIZE OUTPUT.gif\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 1 || size > 65535) {
        std::fprintf(stderr, "photo-gif: SIZE must be 1 to 65535\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = EGifOpenFileName(argv[2], false, &error);
    if (gif == nullptr) {
        std::fprintf(stderr, "photo-gif: %s\n", GifErrorString(error));
        return 1;
    }
    GifColorType ramp[256];
    for (int i = 0; i < 256; ++i)
        ramp[i] = GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>((i * 3) / 4),
                               static_cast<GifByteType>(255 - i)};
    ColorMapObject* colours = GifMakeMapObject(256, ramp);
    std::vector<GifPixelType> row(static_cast<size_t>(size));
    uint32_t seed = 12345;
    bool ok = EGifPutScreenDesc(gif, size, size, 8, 0, colours) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, size, size, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) % 7) - 3;
            const int level = static_cast<int>((int64_t{x} + y) * 255 / (2 * int64_t{size})) + noise;
            row[static_cast<size_t>(x)] = static_cast<GifPixelType>(level < 0 ? 0 : level > 255 ? 255 : level);
        }
        ok = EGifPutLine(gif, row.data(), size) == GIF_OK;
    }
    GifFreeMapObject(colours);
    if (!ok || EGifCloseFile(gif, &error) != GIF_OK) {
        std::fprintf(stderr, "photo-gif: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
