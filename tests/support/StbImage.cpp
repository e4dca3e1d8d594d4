// The one translation unit that compiles stb_image, used by tests to read
// reference PNG and BMP files written by other tools.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#include <stb_image.h>
