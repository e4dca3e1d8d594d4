/*
 * Runs giflib entirely in memory behind the plain TGiflibImage and TGiflibFrame structures.
 * TGifWriter collects encoder output into a byte vector through a write callback, and TGifReader
 * feeds the decoder from a buffer through a read callback. Every giflib call that can fail goes
 * through Check, which turns GIF_ERROR into a runtime_error by way of Fail. Decoding walks records
 * until the trailer and gives the most recent control block to the next image only. The last two
 * public helpers wrap raw LZW image data in a GIF, or cut it out of one, using grey tables.
 */
#include "support/GiflibOracle.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace spinnaroo {

namespace {

[[noreturn]] void Fail(const char* step, int error)
{
    // GifErrorString can return null for a code it does not know, hence the fallback text.
    const char* text = GifErrorString(error);
    throw std::runtime_error(std::string("giflib ") + step + ": " + (text ? text : "unknown error"));
}

struct TMapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using TColorMap = std::unique_ptr<ColorMapObject, TMapDeleter>;

TColorMap MakeColorMap(const std::vector<TGiflibRgb>& colors)
{
    // Null stands for "no table". Passed to EGifPutScreenDesc or EGifPutImageDesc, it writes no
    // global or local table.
    if (colors.empty())
        return nullptr;
    std::vector<GifColorType> entries(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        entries[i] = {colors[i][0], colors[i][1], colors[i][2]};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), entries.data());
    if (!map)
        throw std::runtime_error("giflib: a colour table needs 2, 4, ..., 256 entries");
    return TColorMap(map);
}

std::vector<TGiflibRgb> ColorsOf(const ColorMapObject* map)
{
    std::vector<TGiflibRgb> colors;
    // A missing map gives an empty vector, which keeps the empty-means-absent rule of the
    // structures.
    if (map)
        for (int i = 0; i < map->ColorCount; ++i)
            colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colors;
}

// ---- writing -------------------------------------------------------------

int WriteToVector(GifFileType* gif, const GifByteType* bytes, int count)
{
    // UserData is the FBytes vector handed to EGifOpen. Each call appends all the bytes and
    // reports them all as written.
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

class TGifWriter {
public:
    TGifWriter()
    {
        int error = 0;
        FGif = EGifOpen(&FBytes, WriteToVector, &error);
        if (!FGif)
            Fail("EGifOpen", error);
    }
    ~TGifWriter()
    {
        if (FGif)
            EGifCloseFile(FGif, nullptr);
    }
    TGifWriter(const TGifWriter&) = delete;
    TGifWriter& operator=(const TGifWriter&) = delete;

    void Check(int result, const char* step)
    {
        if (result == GIF_ERROR)
            Fail(step, FGif->Error);
    }

    std::vector<uint8_t> Close()
    {
        int error = 0;
        GifFileType* gif = FGif;
        // FGif is cleared before closing so that the destructor never closes the handle a second
        // time, even when EGifCloseFile fails and Fail throws. After Close, Gif() returns null.
        FGif = nullptr;
        if (EGifCloseFile(gif, &error) == GIF_ERROR)
            Fail("EGifCloseFile", error);
        return std::move(FBytes);
    }

    GifFileType* Gif() { return FGif; }

private:
    std::vector<uint8_t> FBytes;
    GifFileType* FGif = nullptr;
};

void PutLoopBlock(TGifWriter& writer, int loopCount)
{
    GifFileType* gif = writer.Gif();
    // The NETSCAPE2.0 data sub-block is an id byte of 1 followed by the count, low byte first. A
    // count of 300 becomes {1, 44, 1}. Only the low 16 bits are kept.
    const GifByteType loop[] = {1, static_cast<GifByteType>(loopCount & 0xFF),
                                static_cast<GifByteType>((loopCount >> 8) & 0xFF)};
    writer.Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "EGifPutExtensionLeader");
    writer.Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "EGifPutExtensionBlock");
    writer.Check(EGifPutExtensionBlock(gif, 3, loop), "EGifPutExtensionBlock");
    writer.Check(EGifPutExtensionTrailer(gif), "EGifPutExtensionTrailer");
}

void PutFrame(TGifWriter& writer, const TGiflibFrame& frame)
{
    GifFileType* gif = writer.Gif();
    // The indices must fill the rectangle exactly: a 3 by 2 frame needs 6 of them.
    if (frame.Indices.size() != static_cast<size_t>(frame.Width) * frame.Height)
        throw std::runtime_error("giflib oracle: a frame needs Width x Height indices");
    if (frame.HasGraphicControl) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame.Disposal;
        control.DelayTime = frame.DelayTime;
        // The -1 used in TGiflibFrame becomes giflib's NO_TRANSPARENT_COLOR. Any other value is
        // written as the transparent index.
        control.TransparentColor = frame.TransparentIndex < 0 ? NO_TRANSPARENT_COLOR
                                                              : frame.TransparentIndex;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        writer.Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), "EGifPutExtension");
    }
    // An empty LocalColors gives a null map, so the frame has no local table and uses the global
    // one.
    TColorMap local = MakeColorMap(frame.LocalColors);
    writer.Check(EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height,
                                  frame.Interlaced, local.get()),
                 "EGifPutImageDesc");
    // EGifPutLine masks the pixels it is given in place.
    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    // Rows are fed in stream order, because EGifPutLine takes them in sequence. For an interlaced
    // frame of height 10, row 8 is the second one written.
    for (int row : GifRowOrder(frame.Height, frame.Interlaced)) {
        std::memcpy(line.data(), frame.Indices.data() + static_cast<size_t>(row) * frame.Width,
                    line.size());
        writer.Check(EGifPutLine(gif, line.data(), frame.Width), "EGifPutLine");
    }
}

// ---- reading -------------------------------------------------------------

struct TReadSource {
    const uint8_t* Data;
    size_t Size;
    size_t Position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* bytes, int count)
{
    auto* source = static_cast<TReadSource*>(gif->UserData);
    // Clamping to the bytes that are left turns a truncated file into a short count, which giflib
    // treats as a failed read instead of reading past Data + Size.
    const size_t n = std::min(static_cast<size_t>(count), source->Size - source->Position);
    std::memcpy(bytes, source->Data + source->Position, n);
    source->Position += n;
    return static_cast<int>(n);
}

class TGifReader {
public:
    TGifReader(const uint8_t* data, size_t size) : FSource{data, size, 0}
    {
        int error = 0;
        FGif = DGifOpen(&FSource, ReadFromMemory, &error);
        if (!FGif)
            Fail("DGifOpen", error);
    }
    // FGif is never null here, because the constructor throws before the object exists if DGifOpen
    // fails.
    ~TGifReader() { DGifCloseFile(FGif, nullptr); }
    TGifReader(const TGifReader&) = delete;
    TGifReader& operator=(const TGifReader&) = delete;

    void Check(int result, const char* step)
    {
        if (result == GIF_ERROR)
            Fail(step, FGif->Error);
    }

    GifFileType* Gif() { return FGif; }

private:
    TReadSource FSource;
    GifFileType* FGif = nullptr;
};

// Reads one extension; a graphic control block fills `control`, a NETSCAPE2.0
// block sets `loopCount`.
void ReadExtension(TGifReader& reader, GraphicsControlBlock& control, bool& hasControl,
                   int& loopCount)
{
    GifFileType* gif = reader.Gif();
    int code = 0;
    GifByteType* block = nullptr;
    reader.Check(DGifGetExtension(gif, &code, &block), "DGifGetExtension");
    bool netscape = false;
    // block[0] is the length of the first sub-block and its data follows, which is the form
    // DGifExtensionToGCB and the memcmp expect.
    if (block && code == GRAPHICS_EXT_FUNC_CODE) {
        reader.Check(DGifExtensionToGCB(block[0], block + 1, &control), "DGifExtensionToGCB");
        hasControl = true;
    } else if (block && code == APPLICATION_EXT_FUNC_CODE) {
        netscape = block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
    }
    // All sub-blocks are drained until giflib returns null, so the next record can be read. Only
    // NETSCAPE2.0 sub-blocks with id 1 and at least 3 bytes set the loop count; {3, 1, 44, 1}
    // gives 300.
    while (block) {
        reader.Check(DGifGetExtensionNext(gif, &block), "DGifGetExtensionNext");
        if (netscape && block && block[0] >= 3 && block[1] == 1)
            loopCount = block[2] | (block[3] << 8);
    }
}

TGiflibFrame ReadFrame(TGifReader& reader)
{
    GifFileType* gif = reader.Gif();
    reader.Check(DGifGetImageDesc(gif), "DGifGetImageDesc");
    const GifImageDesc& desc = gif->Image;
    TGiflibFrame frame;
    frame.Left = desc.Left;
    frame.Top = desc.Top;
    frame.Width = desc.Width;
    frame.Height = desc.Height;
    frame.Interlaced = desc.Interlace;
    frame.LocalColors = ColorsOf(desc.ColorMap);
    frame.Indices.resize(static_cast<size_t>(frame.Width) * frame.Height);
    // Each row read in stream order lands at its display position, so interlaced frames come back
    // in display order.
    for (int row : GifRowOrder(frame.Height, frame.Interlaced))
        reader.Check(DGifGetLine(gif, frame.Indices.data() + static_cast<size_t>(row) * frame.Width,
                                 frame.Width),
                     "DGifGetLine");
    return frame;
}

} // namespace

// Interlaced GIFs store rows in four passes: every 8th row from 0, every 8th from 4, every 4th
// from 2, then every 2nd from 1. Height 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
std::vector<int> GifRowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    return rows;
}

std::vector<TGiflibRgb> GreyColorTable(int bits)
{
    std::vector<TGiflibRgb> colors(size_t{1} << bits);
    for (size_t i = 0; i < colors.size(); ++i) {
        // Greys are spread evenly from 0 to 255. With bits 2 the four entries are 0, 85, 170 and
        // 255.
        const auto grey = static_cast<uint8_t>(i * 255 / (colors.size() - 1));
        colors[i] = {grey, grey, grey};
    }
    return colors;
}

std::vector<uint8_t> GiflibEncode(const TGiflibImage& image)
{
    TGifWriter writer;
    GifFileType* gif = writer.Gif();
    // Loop and graphic control blocks are GIF89a extensions, so the version is raised only when
    // one of them will be written.
    bool needs89a = image.LoopCount >= 0;
    for (const TGiflibFrame& frame : image.Frames)
        needs89a = needs89a || frame.HasGraphicControl;
    EGifSetGifVersion(gif, needs89a);
    TColorMap global = MakeColorMap(image.GlobalColors);
    // The colour resolution is always given as 8 bits, whatever the size of the table.
    writer.Check(EGifPutScreenDesc(gif, image.ScreenWidth, image.ScreenHeight, 8,
                                   image.BackgroundIndex, global.get()),
                 "EGifPutScreenDesc");
    // The loop block sits right after the screen descriptor and global table, before the first
    // frame.
    if (image.LoopCount >= 0)
        PutLoopBlock(writer, image.LoopCount);
    for (const TGiflibFrame& frame : image.Frames)
        PutFrame(writer, frame);
    return writer.Close();
}

TGiflibImage GiflibDecode(const uint8_t* gifBytes, size_t size)
{
    TGifReader reader(gifBytes, size);
    GifFileType* gif = reader.Gif();
    TGiflibImage image;
    image.ScreenWidth = gif->SWidth;
    image.ScreenHeight = gif->SHeight;
    image.BackgroundIndex = gif->SBackGroundColor;
    image.GlobalColors = ColorsOf(gif->SColorMap);
    GraphicsControlBlock control{};
    bool hasControl = false;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // Extensions update the pending control block and the loop count. Image records are decoded
    // and take the pending block. Other records are only consumed.
    do {
        reader.Check(DGifGetRecordType(gif, &record), "DGifGetRecordType");
        if (record == EXTENSION_RECORD_TYPE) {
            ReadExtension(reader, control, hasControl, image.LoopCount);
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            TGiflibFrame frame = ReadFrame(reader);
            // Without a preceding control block, the frame keeps the defaults of TGiflibFrame,
            // including TransparentIndex -1.
            if (hasControl) {
                frame.HasGraphicControl = true;
                frame.DelayTime = control.DelayTime;
                frame.Disposal = control.DisposalMode;
                frame.TransparentIndex = control.TransparentColor;
            }
            // A graphic control block applies to the next image only.
            hasControl = false;
            image.Frames.push_back(std::move(frame));
        }
    } while (record != TERMINATE_RECORD_TYPE);
    return image;
}

TGiflibImage GiflibDecode(const std::vector<uint8_t>& gif)
{
    return GiflibDecode(gif.data(), gif.size());
}

std::vector<uint8_t> WrapImageData(int width, int height, int colorBits, bool interlaced,
                                   const std::vector<uint8_t>& imageData)
{
    auto word = [](std::vector<uint8_t>& out, int value) {
        out.push_back(static_cast<uint8_t>(value & 0xFF));
        out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    };
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    // Logical screen descriptor: size, global table flag with its size, background, aspect.
    word(gif, width);
    word(gif, height);
    // Bit 7 marks a global table. Bits 4 to 6 hold the colour resolution and bits 0 to 2 the table
    // size, both as colorBits minus 1; colorBits 2 gives 0x91.
    gif.push_back(static_cast<uint8_t>(0x80 | ((colorBits - 1) << 4) | (colorBits - 1)));
    // Background index 0, then aspect ratio byte 0.
    gif.push_back(0);
    gif.push_back(0);
    for (const TGiflibRgb& colour : GreyColorTable(colorBits))
        gif.insert(gif.end(), colour.begin(), colour.end());
    // Image descriptor: separator, position, size, interlace flag.
    gif.push_back(0x2C);
    word(gif, 0);
    word(gif, 0);
    word(gif, width);
    word(gif, height);
    // Only the interlace flag can be set here; no local table follows.
    gif.push_back(interlaced ? 0x40 : 0x00);
    // imageData is appended as given. It must already hold the minimum code size byte, the
    // sub-blocks and the zero terminator.
    gif.insert(gif.end(), imageData.begin(), imageData.end());
    gif.push_back(0x3B); // trailer
    return gif;
}

std::vector<uint8_t> GiflibImageData(int width, int height, int colorBits, bool interlaced,
                                     const std::vector<uint8_t>& indices)
{
    TGiflibImage image;
    image.ScreenWidth = width;
    image.ScreenHeight = height;
    image.GlobalColors = GreyColorTable(colorBits);
    TGiflibFrame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Interlaced = interlaced;
    frame.Indices = indices;
    image.Frames.push_back(std::move(frame));
    const std::vector<uint8_t> gif = GiflibEncode(image);
    // Header, screen descriptor, global table, image descriptor: the image data follows.
    const size_t start = 6 + 7 + 3 * (size_t{1} << colorBits) + 10;
    // gif[start] is the minimum code size byte. end then jumps over each sub-block by its length
    // byte until it reaches the zero-length terminator.
    size_t end = start + 1;
    while (end < gif.size() && gif[end] != 0)
        end += 1 + gif[end];
    // Running off the end means no terminator was found. gif[start - 10] must be the 0x2C image
    // separator if the offsets are right.
    if (end >= gif.size() || gif[start - 10] != 0x2C)
        throw std::runtime_error("giflib oracle: unexpected layout of giflib's output");
    // The result runs from the code size byte through the terminator inclusive, which is the form
    // WrapImageData expects.
    return {gif.begin() + static_cast<std::ptrdiff_t>(start),
            gif.begin() + static_cast<std::ptrdiff_t>(end + 1)};
}

} // namespace spinnaroo
