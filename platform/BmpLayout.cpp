/*
 * Lays out BMP file images and writes their headers. LayOutBmp fixes the row size, the row offset
 * and the file size from an info header and a table size. The WriteBmpHeaders overloads copy both
 * headers and the table, into a buffer or a stream, in front of where the rows go. TBmpImage::View
 * finds the same parts in an image already in memory from its stored layout.
 */
#include "platform/BmpLayout.h"

#include "platform/Exceptions.h"

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace spinnaroo {

// Headers are copied as raw bytes, which matches BMP's little-endian fields only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little,
              "BMP structures are copied to and from memory as they are");

namespace {

constexpr int64_t kHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

} // namespace

TBmpLayout LayOutBmp(const BITMAPINFOHEADER& info, int64_t tableBytes)
{
    TBmpLayout layout;
    layout.Info = info;
    layout.TableBytes = tableBytes;
    const int64_t rowsSize = DibRowStride(info.biWidth, info.biBitCount) * info.biHeight;
    const int64_t offBits = kHeadersSize + tableBytes;
    // Checked in 64 bits, so an image past the 32-bit range raises instead of wrapping when cast
    // into the header fields.
    if (offBits + rowsSize > std::numeric_limits<uint32_t>::max())
        throw EInvalidGraphicOperation("The bitmap is too large for a BMP file");
    layout.Info.biSizeImage = static_cast<uint32_t>(rowsSize);
    layout.File.bfOffBits = static_cast<uint32_t>(offBits);
    layout.File.bfSize = static_cast<uint32_t>(offBits + rowsSize);
    return layout;
}

void WriteBmpHeaders(const TBmpLayout& layout, const void* table, uint8_t* out)
{
    std::memcpy(out, &layout.File, sizeof layout.File);
    std::memcpy(out + sizeof layout.File, &layout.Info, sizeof layout.Info);
    if (table != nullptr)
        std::memcpy(out + kHeadersSize, table, static_cast<size_t>(layout.TableBytes));
    else
        std::memset(out + kHeadersSize, 0, static_cast<size_t>(layout.TableBytes));
}

void WriteBmpHeaders(const TBmpLayout& layout, const void* table, TStream& stream)
{
    std::vector<uint8_t> headers(static_cast<size_t>(layout.RowsOffset()));
    WriteBmpHeaders(layout, table, headers.data());
    stream.WriteBuffer(headers.data(), layout.RowsOffset());
}

TBmpView TBmpImage::View() const
{
    const uint8_t* bytes = File->Memory();
    return TBmpView{Layout.File, Layout.Info, reinterpret_cast<const RGBQUAD*>(bytes + kHeadersSize),
                    bytes + Layout.RowsOffset()};
}

} // namespace spinnaroo
