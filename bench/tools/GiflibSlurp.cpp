// The giflib peer of `spinnaroo-cli info FILE`, as a whole process: open the
// file, DGifSlurp it (every frame decoded into index rows), print the frame
// count and the logical screen, close.
#include <gif_lib.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: giflib-slurp FILE.gif\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
        std::fprintf(stderr, "giflib-slurp: %s\n", GifErrorString(gif ? gif->Error : error));
        return 1;
    }
    std::printf("%d frames, %d x %d\n", gif->ImageCount, gif->SWidth, gif->SHeight);
    DGifCloseFile(gif, &error);
    return 0;
}
