/*
 * Encodes RGBA frames as PNG with libpng, choosing one layout for a set of frames: an indexed
 * palette when they hold at most 256 distinct colours, otherwise RGB or RGBA. ColoursOfFrame
 * gathers each frame's colours, ChoosePngLayout merges them into the layout, PngLayoutRows
 * converts a frame to that layout's bytes, and EncodePngRows writes them, catching libpng errors
 * through setjmp and collecting the output in memory. Every fully transparent pixel counts as one
 * colour, so whatever colour it stores never adds a palette entry.
 */
#include "formats/PngEncoding.h"

#include "platform/Exceptions.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <optional>
#include <unordered_map>

namespace spinnaroo {

namespace {

using TRgbaKey = uint32_t;

constexpr size_t kMaxPaletteEntries = 256;

// One key for every fully transparent pixel, whatever colour it carries.
TRgbaKey KeyOf(const uint8_t* pixel)
{
    if (pixel[3] == 0)
        return 0;
    return TRgbaKey{pixel[0]} | TRgbaKey{pixel[1]} << 8 | TRgbaKey{pixel[2]} << 16 | TRgbaKey{pixel[3]} << 24;
}

// The smallest depth whose index range holds the entries: 3 colours take 2 bits, 17 take 8.
int PaletteBitDepth(size_t entries)
{
    if (entries <= 2)
        return 1;
    if (entries <= 4)
        return 2;
    return entries <= 16 ? 4 : 8;
}

// Shared by the write callback and the error handler through libpng's io and error pointers: the
// encoded bytes and the last error message.
struct TPngOutput {
    std::vector<uint8_t> Bytes;
    std::string Error;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto& output = *static_cast<TPngOutput*>(png_get_io_ptr(png));
    output.Bytes.insert(output.Bytes.end(), data, data + length);
}

void NoFlush(png_structp) {}

[[noreturn]] void KeepError(png_structp png, png_const_charp message)
{
    static_cast<TPngOutput*>(png_get_error_ptr(png))->Error = message;
    // Jumps back to the setjmp in WriteWithLibpng, which then returns false.
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Only C objects live in this frame: libpng leaves it through longjmp on an error.
bool WriteWithLibpng(png_structp png, png_infop info, TPngOutput& output, int width, int height,
                     const TPngLayout& layout, const std::function<const uint8_t*(int)>& row)
{
    // Every later libpng error resumes here with a nonzero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &output, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.BitDepth,
                 layout.ColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    png_byte alphas[256];
    int transparentEntries = 0;
    if (layout.ColorType == PNG_COLOR_TYPE_PALETTE) {
        const int count = static_cast<int>(layout.Palette.size());
        for (int i = 0; i < count; ++i) {
            const auto& entry = layout.Palette[static_cast<size_t>(i)];
            colours[i] = {entry[0], entry[1], entry[2]};
            alphas[i] = entry[3];
            // The palette has its non-opaque entries first, so this ends as their count, and tRNS
            // lists only those.
            if (entry[3] < 255)
                transparentEntries = i + 1;
        }
        png_set_PLTE(png, info, colours, count);
        if (transparentEntries > 0)
            png_set_tRNS(png, info, alphas, transparentEntries, nullptr);
    }
    png_set_compression_level(png, 9);
    // The indices come from the layout's own palette: checking each is wasted time.
    png_set_check_for_invalid_index(png, 0);
    png_write_info(png, info);
    // Rows hold one byte per index; packing lets libpng squeeze them into 1, 2 or 4 bits.
    if (layout.BitDepth < 8)
        png_set_packing(png);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row(y));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

TFrameColours ColoursOfFrame(const TRgbaImage& Image)
{
    TFrameColours frame;
    std::unordered_map<TRgbaKey, bool> seen;
    // Runs of one colour are the rule: each run is looked up once.
    std::optional<TRgbaKey> previous;
    for (size_t i = 0; i < Image.Pixels.size(); i += 4) {
        const uint8_t* pixel = &Image.Pixels[i];
        // A single pixel below full alpha marks the whole frame as not opaque.
        frame.Opaque = frame.Opaque && pixel[3] == 255;
        const TRgbaKey key = KeyOf(pixel);
        if (key == previous)
            continue;
        previous = key;
        // The size check lets the list grow to 257 entries and no further: one past the limit is
        // enough to tell ChoosePngLayout that the frames need true colour, without hashing every
        // later pixel.
        if (frame.Colours.size() <= kMaxPaletteEntries && seen.emplace(key, true).second)
            frame.Colours.push_back(pixel[3] == 0 ? std::array<uint8_t, 4>{}
                                                  : std::array{pixel[0], pixel[1], pixel[2], pixel[3]});
    }
    return frame;
}

TPngLayout ChoosePngLayout(int Count, const std::function<TRgbaImage(int)>& Frame)
{
    std::vector<TFrameColours> frames;
    for (int index = 0; index < Count; ++index)
        frames.push_back(ColoursOfFrame(Frame(index)));
    return ChoosePngLayout(frames);
}

TPngLayout ChoosePngLayout(const std::vector<TFrameColours>& Frames)
{
    std::vector<std::array<uint8_t, 4>> colours;
    std::unordered_map<TRgbaKey, bool> seen;
    bool opaque = true;
    for (const TFrameColours& frame : Frames) {
        // The set is opaque only if every frame is.
        opaque = opaque && frame.Opaque;
        for (const auto& colour : frame.Colours)
            if (colours.size() <= kMaxPaletteEntries && seen.emplace(KeyOf(colour.data()), true).second)
                colours.push_back(colour);
    }
    TPngLayout layout;
    // Exactly 257 gathered colours means too many, since collection stops one past the limit.
    if (colours.size() <= kMaxPaletteEntries) {
        // tRNS lists alphas up to the last entry that is not opaque.
        std::stable_partition(colours.begin(), colours.end(), [](const auto& entry) { return entry[3] < 255; });
        layout.ColorType = PNG_COLOR_TYPE_PALETTE;
        layout.BitDepth = PaletteBitDepth(colours.size());
        layout.Palette = std::move(colours);
    } else {
        // True colour drops the alpha channel only when no pixel of any frame is translucent.
        layout.ColorType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    }
    return layout;
}

std::vector<uint8_t> PngLayoutRows(const TRgbaImage& Image, const TPngLayout& Layout)
{
    const size_t pixels = static_cast<size_t>(Image.Width) * Image.Height;
    std::vector<uint8_t> rows;
    if (Layout.ColorType == PNG_COLOR_TYPE_PALETTE) {
        std::unordered_map<TRgbaKey, uint8_t> index;
        for (size_t i = 0; i < Layout.Palette.size(); ++i)
            index.emplace(KeyOf(Layout.Palette[i].data()), static_cast<uint8_t>(i));
        rows.resize(pixels);
        // Runs of one colour are the rule: each run is looked up once.
        std::optional<TRgbaKey> previous;
        uint8_t entry = 0;
        for (size_t i = 0; i < pixels; ++i) {
            const TRgbaKey key = KeyOf(&Image.Pixels[i * 4]);
            if (key != previous) {
                const auto found = index.find(key);
                // Happens when the image carries a colour absent from the frames the layout was
                // chosen from.
                if (found == index.end())
                    throw EInvalidGraphicOperation("PNG encoding: a colour is missing from the palette");
                previous = key;
                entry = found->second;
            }
            rows[i] = entry;
        }
    } else {
        // RGB takes the first three bytes of each RGBA pixel; RGBA copies all four.
        const size_t channels = Layout.ColorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
        rows.resize(pixels * channels);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* pixel = &Image.Pixels[i * 4];
            // The colour of an invisible pixel does not matter; zero compresses best.
            for (size_t c = 0; c < channels; ++c)
                rows[i * channels + c] = pixel[3] == 0 ? 0 : pixel[c];
        }
    }
    return rows;
}

std::vector<uint8_t> EncodePng(const TRgbaImage& Image, const TPngLayout& Layout)
{
    const std::vector<uint8_t> data = PngLayoutRows(Image, Layout);
    // Every row has the same length, so the row size follows from the total; a zero height gives
    // zero and no rows are asked for.
    const size_t rowBytes = Image.Height > 0 ? data.size() / static_cast<size_t>(Image.Height) : 0;
    return EncodePngRows(Image.Width, Image.Height, Layout,
                         [&](int y) { return data.data() + static_cast<size_t>(y) * rowBytes; });
}

std::vector<uint8_t> EncodePngRows(int Width, int Height, const TPngLayout& Layout,
                                   const std::function<const uint8_t*(int)>& Row)
{
    TPngOutput output;
    // KeepError gets &output as its error pointer, so a failure message lands beside the bytes.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, KeepError, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // A failed create leaves png or info null, which skips writing and reports "out of memory",
    // since no message was kept.
    const bool written = info != nullptr && WriteWithLibpng(png, info, output, Width, Height, Layout, Row);
    // Destroyed before any throw, so libpng's structures are freed whether or not the write
    // succeeded.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw EInvalidGraphicOperation("PNG encoding failed: " + (output.Error.empty() ? std::string("out of memory") : output.Error));
    return std::move(output.Bytes);
}

} // namespace spinnaroo
