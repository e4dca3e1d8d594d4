// The GIF stream reader: header, logical screen, global colour table, the
// block loop with its extension runs, and each frame's image block. Pixels are
// not decoded here; a frame keeps its table-based image data.
#include "gif/GifImage.h"

#include "gif/ExtensionRun.h"
#include "gif/ForwardGifInput.h"
#include "gif/GifFormat.h"
#include "gif/GifLimits.h"
#include "platform/Clipboard.h"
#include "platform/Exceptions.h"
#include "platform/ReadAheadStream.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

namespace {

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// The 32-bit little-endian length in front of stored and clipboard GIF data.
int32_t ReadLengthPrefix(TStream& stream)
{
    uint8_t bytes[4];
    stream.ReadBuffer(bytes, 4);
    return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24);
}

int32_t ClampedCount(int64_t count) { return static_cast<int32_t>(std::min(count, kMaxInputBytes)); }

// Changes the blue byte of the transparent entry until no other entry of the
// table has its colour, so that the transparent colour picks out one index.
void MakeEntryUnique(int index, TGIFColorTable& table)
{
    int step = -1;
    while (IsDuplicateEntry(index, table)) {
        uint8_t& blue = table.Colors[index][2];
        if (blue == 0)
            step = 1;
        else if (blue == 255)
            step = -1;
        blue = static_cast<uint8_t>(blue + step);
    }
}

// The frame's delay from a graphic control extension: hundredths of a second
// to milliseconds, held at the 16-bit limit rather than wrapping.
uint16_t DelayToInterval(uint16_t delayTime)
{
    return static_cast<uint16_t>(std::min<uint32_t>(uint32_t{delayTime} * 10, 0xFFFF));
}

struct TSubBlockRun {
    int64_t Bytes;  // the minimum code size byte and every whole sub-block with its length byte
    bool CutShort;  // the stream ends before the terminator
};

// How far the table-based image data at the stream's position runs: to the
// terminator, to the end of the stream, or up to a sub-block longer than what
// is left (not included). The position is left where it was.
TSubBlockRun MeasureSubBlocks(TStream& stream)
{
    const int64_t start = stream.Position();
    const int64_t end = stream.Size();
    stream.ReadByte(); // the minimum code size
    TSubBlockRun run{1, stream.Remaining() == 0};
    int64_t position = start + 1;
    while (position < end) {
        const uint8_t length = stream.ReadByte();
        if (length > end - position - 1) {
            run.CutShort = true;
            break;
        }
        run.Bytes += 1 + length;
        position += 1 + length;
        if (length == 0)
            break;
        stream.Seek(position, soBeginning);
    }
    stream.Seek(start, soBeginning);
    return run;
}

} // namespace

bool IsDuplicateEntry(int index, const TGIFColorTable& table)
{
    for (int j = 0; j < table.Count; ++j)
        if (j != index && std::memcmp(table.Colors[j], table.Colors[index], 3) == 0)
            return true;
    return false;
}

// ---- entry points ----------------------------------------------------------

void TGIFImage::LoadFromStream(TStream& stream)
{
    // A pipe has no position and no size: the GIF it starts with is copied first.
    if (stream.Position() < 0) {
        TMemoryStream copy;
        CopyForwardGif(stream, copy);
        copy.SetPosition(0);
        ParseGifStream(ClampedCount(copy.Size()), copy, true);
        return;
    }
    ParseGifStream(ReadableCount(stream), stream, true);
}

void TGIFImage::LoadFromStreamWithoutDecoding(TStream& stream)
{
    ParseGifStream(ReadableCount(stream), stream, false);
}

void TGIFImage::LoadFromResourceName(const TResourceModule* instance, const std::string& resName,
                                     const std::string& resType)
{
    TResourceStream stream(instance, resName, resType);
    ParseGifStream(ClampedCount(stream.Size()), stream, true);
}

void TGIFImage::LoadFromResourceID(const TResourceModule* instance, int resID,
                                   const std::string& resType)
{
    TResourceStream stream(instance, resID, resType);
    ParseGifStream(ClampedCount(stream.Size()), stream, true);
}

void TGIFImage::ReadData(TStream& stream)
{
    const int32_t count = ReadLengthPrefix(stream);
    ParseGifStream(count, stream, true);
}

void TGIFImage::LoadFromClipboardFormat(TClipboardFormat format, HGLOBAL data, HPALETTE palette)
{
    TClipboard& clipboard = Clipboard();
    const HGLOBAL gifData = clipboard.HasFormat(GifClipboardFormat)
                                ? clipboard.GetAsHandle(GifClipboardFormat)
                                : nullptr;
    if (!gifData) {
        TBitmap bitmap;
        bitmap.LoadFromClipboardFormat(format, data, palette);
        Assign(&bitmap);
        return;
    }
    TMemoryStream stream;
    stream.WriteBuffer(gifData->data(), static_cast<int64_t>(gifData->size()));
    stream.SetPosition(0);
    const int32_t count = ReadLengthPrefix(stream);
    ParseGifStream(count, stream, false);
    if (Count() == 0)
        return;
    FFrameIndex = 0;
    if (clipboard.HasFormat(CF_BITMAP)) {
        TGIFFrame& first = *FItems[0];
        first.RecreateBitmap();
        first.FBitmap->LoadFromClipboardFormat(CF_BITMAP, clipboard.GetAsHandle(CF_BITMAP), palette);
    }
}

// ---- the stream ------------------------------------------------------------

void TGIFImage::ParseGifStream(int32_t count, TStream& source, bool decodeFirstFrame)
{
    ResetImage();
    if (count > 0) {
        // A length prefix larger than what the source holds must not allocate first.
        if (count > source.Remaining())
            throw EReadError(SReadError);
        // Read through a window: a large file is not held twice, as itself and as its frames' data.
        TReadAheadStream buffer(source, count);
        uint8_t blockByte = 0;
        if (ParseOpening(buffer, blockByte))
            while (ParseNextFrame(buffer, blockByte, kbEveryBlock)) {
            }
        buffer.Finish();
    }
    if (Count() > 0) {
        FFrameIndex = 0;
        if (decodeFirstFrame)
            DecodeFirstFrame();
    }
    SetPaletteModified(true);
    Changed();
}

int32_t TGIFImage::ReadableCount(TStream& stream) { return ClampedCount(stream.Remaining()); }

// Header: signature and version, compared byte for byte.
void TGIFImage::ParseHeader(TStream& stream)
{
    char header[kGifSignatureSize + kGifVersionSize] = {};
    stream.Read(header, sizeof header);
    const char* version = header + kGifSignatureSize;
    if (std::memcmp(header, kGifSignature, kGifSignatureSize) != 0)
        RaiseGifError(geUnknownVersion);
    if (std::memcmp(version, kGifVersion87a, kGifVersionSize) == 0)
        FVersion = gv87a;
    else if (std::memcmp(version, kGifVersion89a, kGifVersionSize) == 0)
        FVersion = gv89a;
    else
        RaiseGifError(geUnknownVersion);
}

template <class TStep>
bool TGIFImage::ReadTolerating(TStream& stream, TStep step)
{
    if (FDamageHandling == dhRaise) {
        step();
        return true;
    }
    try {
        step();
        return true;
    } catch (const EReadError&) {
        NoteStreamDamage(sdCutShort, stream.Size());
    } catch (const EGifError& error) {
        if (error.Id() != geUnknownExtension)
            throw;
        NoteStreamDamage(sdUnknownExtension, stream.Position() - 1);
    }
    return false;
}

bool TGIFImage::ParseOpening(TStream& stream, uint8_t& blockByte)
{
    ParseHeader(stream);
    return ReadTolerating(stream, [&] {
        ParseScreenDescriptor(stream);
        blockByte = NextBlockByte(stream);
    });
}

bool TGIFImage::ParseNextFrame(TStream& stream, uint8_t& blockByte, TKeptBlocks kept)
{
    bool frameRead = false;
    if (ReadTolerating(stream, [&] { frameRead = ParseToNextFrame(stream, blockByte, kept); }) && !frameRead)
        NoteMissingTrailer(stream, blockByte);
    return frameRead;
}

void TGIFImage::NoteStreamDamage(TStreamDamageKind kind, int64_t offset)
{
    FStreamDamage.push_back(TStreamDamage{kind, offset, FFramesRead});
}

// Logical screen descriptor (a descriptor cut short reads as zeros) and the
// global colour table it announces.
void TGIFImage::ParseScreenDescriptor(TStream& stream)
{
    uint8_t screen[7] = {};
    if (stream.Read(screen, 7) < 7)
        NoteStreamDamage(sdCutShort, stream.Size());
    FScreenWidth = Word(screen);
    FScreenHeight = Word(screen + 2);
    const uint8_t packed = screen[4];
    const uint8_t backgroundIndex = screen[5];
    TGIFData& data = *FImage;
    data.FAspectRatio = screen[6];
    data.FBitsPerPixel = static_cast<uint8_t>(ColorTableBits(packed));
    data.FColorResBits = static_cast<uint8_t>(ColorResolutionBits(packed));

    if (packed & kGlobalColorTableFlag) {
        data.FColorMap.Count = 1 << data.FBitsPerPixel;
        stream.ReadBuffer(data.FColorMap.Colors, 3 * data.FColorMap.Count);
        if (backgroundIndex < data.FColorMap.Count)
            FBackgroundColor = GifEntryToColor(data.FColorMap.Colors[backgroundIndex]);
    }
}

// The blocks up to the next image, read with it (true), or up to the end: each
// run of extensions followed by an image makes a frame; a run that ends
// without one may hold the image comment. A block byte of 0 stands for the
// end of the data.
bool TGIFImage::ParseToNextFrame(TStream& stream, uint8_t& blockByte, TKeptBlocks kept)
{
    while (blockByte != 0 && blockByte != kTrailer && stream.Remaining() > 0) {
        TExtensionRun run;
        ParseExtensionRun(stream, blockByte, run);
        if (blockByte == kImageSeparator) {
            blockByte = ParseFrame(stream, run, kept);
            return true;
        }
        if (FImage->FComment.Count() == 0 && !run.Empty()) {
            ParseTrailingComments(run);
        } else if (blockByte != 0 && blockByte != kTrailer) {
            if (FDamageHandling == dhRaise)
                RaiseGifError(geReadError);
            NoteStreamDamage(sdStrayByte, stream.Position() - 1);
            blockByte = 0;
        }
    }
    return false;
}

void TGIFImage::NoteMissingTrailer(TStream& stream, uint8_t blockByte)
{
    // A frame cut short already says that the file ends early.
    if (blockByte != kTrailer && FStreamDamage.empty() && !FLastFrameCutShort)
        NoteStreamDamage(sdNoTrailer, stream.Size());
}

// One frame: the image block behind the separator with the extensions in
// front of it. Returns the byte that starts the next block.
uint8_t TGIFImage::ParseFrame(TStream& stream, const TExtensionRun& run, TKeptBlocks kept)
{
    auto frame = std::make_unique<TGIFFrame>(this);
    const TGIFColorTable& global = FImage->FColorMap;
    if (global.Count > 0)
        frame->FImage->FBitsPerPixel = static_cast<uint8_t>(ColorCountBits(global.Count));
    frame->FExtensions = kept == kbEveryBlock ? run.List() : run.LastControlAndComment();
    frame->ParseImageBlock(stream, run);
    FLastFrameCutShort = (frame->FDamage & fdDataCutShort) != 0;
    ++FFramesRead;
    FItems.push_back(std::move(frame));
    const uint8_t blockByte = NextBlockByte(stream);
    // Anything but a block after an image ends loading quietly.
    if (blockByte != kExtensionIntroducer && blockByte != kImageSeparator && blockByte != kTrailer) {
        if (blockByte != 0)
            NoteStreamDamage(sdStrayByte, stream.Position() - 1);
        return 0;
    }
    return blockByte;
}

// Comments after the last image belong to the image, a separator line between
// two blocks; the graphic control extensions of the same run have no image and
// are dropped with the run.
void TGIFImage::ParseTrailingComments(TExtensionRun& run) { FImage->FComment = run.TakeImageComment(); }

// The first frame's raster, decoded as loading leaves it; a frame that cannot
// be decoded is not kept.
void TGIFImage::DecodeFirstFrame()
{
    try {
        CurrentBitmap();
    } catch (...) {
        FItems.erase(FItems.begin());
        throw;
    }
}

void TGIFImage::ParseExtensionRun(TStream& stream, uint8_t& blockByte, TExtensionRun& run)
{
    while (blockByte == kExtensionIntroducer) {
        const TExtensionType type = ParseExtensionLabel(stream);
        if (type == etComment) {
            run.ReadComment(stream);
        } else {
            const std::unique_ptr<TExtension> extension = ParseExtensionBody(stream, type);
            if (type == etGraphic)
                run.AddControl(extension->FExtRec.GCE);
            // The graphic control and comment blocks in front of a plain text
            // block belong to it, and plain text is not kept.
            if (type == etPlainText)
                run.Clear();
            if (extension->IsLoopExtension()) {
                FLooping = true;
                FRepeatCount = std::min(extension->LoopCount(), kMaxRepeatCount);
            }
        }
        blockByte = NextBlockByte(stream);
    }
}

// ---- the image block of a frame ------------------------------------------------

void TGIFFrame::ParseImageBlock(TStream& stream, const TExtensionRun& run)
{
    TGIFItem& item = *FImage;
    item.FImageData = std::make_unique<TMemoryStream>();
    try {
        ReadImageBlock(stream);
        item.FImageData->SetPosition(0);
        const TPoint screen = FOwner->LogicalScreenSize();
        if (item.FSize.X == 0)
            item.FSize.X = screen.X;
        if (item.FSize.Y == 0)
            item.FSize.Y = screen.Y;
        if (!FLocalColors)
            item.FColorMap = FOwner->Data().FColorMap;

        // The graphic control extensions in front of the image, in file order.
        FAnimateInterval = 0;
        run.ForEachControl([&](const TGraphicControlExtension& gce) {
            if (gce.PackedFields & kTransparentColorFlag) {
                const int index = gce.TransparentColorIndex;
                if (index < item.FColorMap.Count) {
                    MakeEntryUnique(index, item.FColorMap);
                    FTransparentColor = GifEntryToColor(item.FColorMap.Colors[index]);
                }
            } else {
                FTransparentColor = clNone;
            }
            FAnimateInterval = std::max(DelayToInterval(gce.DelayTime), FAnimateInterval);
            FDisposal = static_cast<TDisposalMethod>(DisposalField(gce.PackedFields));
        });
    } catch (...) {
        item.FImageData.reset();
        throw;
    }
}

void TGIFFrame::ReadImageBlock(TStream& stream)
{
    TGIFItem& item = *FImage;
    FCorrupted = false;
    FDamage = fdNone;

    // Image descriptor: left, top, width, height, packed fields.
    uint8_t descriptor[9];
    stream.ReadBuffer(descriptor, 9);
    const uint8_t packed = descriptor[8];
    FTopLeft = TPoint{Word(descriptor), Word(descriptor + 2)};
    item.FSize = TPoint{Word(descriptor + 4), Word(descriptor + 6)};
    item.FPackedFields = packed;
    FInterlaced = (packed & kInterlaceFlag) != 0;

    // Local colour table.
    if (packed & kLocalColorTableFlag) {
        item.FBitsPerPixel = static_cast<uint8_t>(ColorTableBits(packed));
        FLocalColors = true;
        item.FColorMap.Count = 1 << item.FBitsPerPixel;
        stream.ReadBuffer(item.FColorMap.Colors, 3 * item.FColorMap.Count);
    } else {
        FLocalColors = false;
        item.FColorMap = TGIFColorTable{};
    }

    // Table-based image data, copied unchanged: minimum code size, sub-blocks
    // and the terminator when it is there.
    // Sized once: a frame's data can be most of a large file.
    const TSubBlockRun run = MeasureSubBlocks(stream);
    TMemoryStream& data = *item.FImageData;
    data.SetSize(run.Bytes);
    stream.ReadBuffer(data.Memory(), run.Bytes);
    if (run.CutShort) {
        FCorrupted = true;
        FDamage = FDamage | fdDataCutShort;
        // Read as a browser reads it, the sub-block the file cuts short keeps
        // the bytes that arrived, as a shorter sub-block.
        if (FOwner->DamageHandling() == dhKeepWhatIsRead && stream.Remaining() > 1) {
            stream.ReadByte(); // the length the file announced
            const int64_t arrived = stream.Remaining();
            data.SetSize(run.Bytes + 1 + arrived);
            data.Memory()[run.Bytes] = static_cast<uint8_t>(arrived);
            stream.ReadBuffer(data.Memory() + run.Bytes + 1, arrived);
        }
        stream.Seek(0, soEnd);
    }
}

} // namespace spinnaroo
