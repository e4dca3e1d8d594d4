/*
 * Saves one raster as a PNG file. The layout is chosen from that single frame, the file is encoded
 * in memory, and then it is handed to WriteFileSafely.
 */
#include "formats/PngFile.h"

#include "formats/PngEncoding.h"
#include "platform/FileSaving.h"
#include "platform/Streams.h"

namespace spinnaroo {

void SavePng(const TRgbaImage& Image, const std::string& FileName)
{
    const TPngLayout layout = ChoosePngLayout(1, [&Image](int) { return Image; });
    const std::vector<uint8_t> bytes = EncodePng(Image, layout);
    WriteFileSafely(FileName, [&bytes](TStream& stream) {
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    });
}

} // namespace spinnaroo
