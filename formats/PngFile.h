#pragma once
// A still PNG file of a true-colour raster, in the smallest layout that keeps
// every pixel (see PngEncoding.h).
#include "formats/RgbaImage.h"

#include <string>

namespace spinnaroo {

// The file is replaced only once the new one is complete.
void SavePng(const TRgbaImage& Image, const std::string& FileName);

} // namespace spinnaroo
