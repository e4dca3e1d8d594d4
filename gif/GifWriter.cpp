/*
 * Writes a GIF image out as bytes: the header, the logical screen descriptor, the global colour
 * table, an optional loop extension, each frame's extensions and image block, the image comment
 * and the trailer. SaveToStream writes the GIF bytes alone, while WriteData and the clipboard path
 * put a 32-bit length in front of them. EncodePendingFrames runs before anything is written. After
 * that, each frame's stored table-based image data is copied as it is, not re-encoded.
 */
#include "gif/GifImage.h"

#include "gif/GifFormat.h"
#include "platform/Clipboard.h"

#include <algorithm>
#include <new>

namespace spinnaroo {

void TGIFImage::SaveToStream(TStream& stream) { EmitGifStream(stream, false); }

void TGIFImage::WriteData(TStream& stream) { EmitGifStream(stream, true); }

void TGIFImage::SaveToClipboardFormat(TClipboardFormat& format, HGLOBAL& data, HPALETTE& palette)
{
    if (FItems.empty())
        return;
    // The first frame's raster is always placed on the clipboard. GIF data is added only when
    // every frame has encoded data.
    FItems[0]->Bitmap().SaveToClipboardFormat(format, data, palette);
    // Without encoded data for every frame only the raster is offered.
    if (!std::all_of(FItems.begin(), FItems.end(),
                     [](const auto& frame) { return frame->FImage->HasImageData(); }))
        return;
    TMemoryStream stream;
    EmitGifStream(stream, true);
    HGLOBAL block;
    try {
        // If copying the bytes into a clipboard block runs out of memory, the clipboard keeps only
        // the raster placed above.
        block = std::make_shared<std::vector<uint8_t>>(stream.Bytes());
    } catch (const std::bad_alloc&) {
        return;
    }
    Clipboard().SetAsHandle(GifClipboardFormat, block);
}

// The whole stream is built in memory first, so a failure leaves the
// destination untouched.
void TGIFImage::EmitGifStream(TStream& stream, bool withLength)
{
    if (FItems.empty())
        RaiseGifError(geNoData);
    EncodePendingFrames(frKeep);

    TMemoryStream buffer;
    // Comment extensions belong to 89a, so any image comment raises the version before the header
    // is written.
    if (Comment().Count() > 0)
        FVersion = gv89a;
    // Header: signature and version.
    buffer.WriteBuffer(kGifSignature, kGifSignatureSize);
    buffer.WriteBuffer(FVersion == gv87a ? kGifVersion87a : kGifVersion89a, kGifVersionSize);
    // The screen size is recalculated before the descriptor writes it, so the written width and
    // height come from RecalcScreenSize rather than the values last read.
    RecalcScreenSize();
    EmitScreenDescriptor(buffer);
    const TGIFColorTable& global = FImage->FColorMap;
    if (global.Count > 0)
        buffer.WriteBuffer(global.Colors, int64_t{global.Count} * 3);
    // The loop extension is written only for more than one frame, even when FLooping is set.
    if (FLooping && Count() > 1)
        EmitLoopExtension(buffer);
    for (const auto& frame : FItems) {
        EmitExtensionList(buffer, frame->FExtensions.get());
        buffer.WriteByte(kImageSeparator);
        frame->EmitImageBlock(buffer);
    }
    EmitImageComment(buffer);
    buffer.WriteByte(kTrailer);

    // The length counts only the GIF bytes, not its own four bytes. It is the prefix that
    // ReadLengthPrefix reads back.
    if (withLength)
        stream.WriteDWord(static_cast<uint32_t>(buffer.Size()));
    stream.WriteBuffer(buffer.Memory(), buffer.Size());
}

// Logical screen descriptor: width, height, packed fields, background colour
// index, pixel aspect ratio.
void TGIFImage::EmitScreenDescriptor(TStream& stream)
{
    const TGIFColorTable& global = FImage->FColorMap;
    uint8_t packed = 0;
    uint8_t background = 0;
    if (global.Count > 0) {
        // The colour resolution field is derived from the global table's entry count, not from the
        // FColorResBits read from a file.
        packed = kGlobalColorTableFlag | ColorResolutionField(ColorCountBits(global.Count)) |
                 ColorTableSizeField(FImage->FBitsPerPixel);
        // A negative index from IndexOfColor is written as entry 0.
        background = static_cast<uint8_t>(std::max(IndexOfColor(global, FBackgroundColor), 0));
    }
    stream.WriteWord(FScreenWidth);
    stream.WriteWord(FScreenHeight);
    stream.WriteByte(packed);
    stream.WriteByte(background);
    stream.WriteByte(FImage->FAspectRatio);
}

// Application extension "NETSCAPE2.0" with the loop count sub-block.
void TGIFImage::EmitLoopExtension(TStream& stream)
{
    stream.WriteByte(kExtensionIntroducer);
    stream.WriteByte(kApplicationLabel);
    stream.WriteByte(kApplicationBlockSize);
    stream.WriteBuffer(kNetscapeLoopIdentifier, kApplicationBlockSize);
    stream.WriteByte(kLoopSubBlockSize);
    stream.WriteByte(kLoopSubBlockId);
    stream.WriteWord(FRepeatCount);
    stream.WriteByte(kBlockTerminator);
}

// Comment extension holding the image comment, one sub-block per line.
void TGIFImage::EmitImageComment(TStream& stream)
{
    const TStringList& comment = FImage->FComment;
    if (comment.Count() == 0)
        return;
    stream.WriteByte(kExtensionIntroducer);
    stream.WriteByte(ExtensionLabel(etComment));
    ListToSubBlocks(stream, &comment, false);
}

// Image descriptor (left, top, width, height, packed fields), local colour
// table and table-based image data; the separator is the caller's.
void TGIFFrame::EmitImageBlock(TStream& stream)
{
    TGIFItem& item = *FImage;
    uint8_t packed = 0;
    if (FLocalColors) {
        // Bits per pixel is recomputed from the table's current Count, so the size field matches
        // the number of entries written after it.
        item.FBitsPerPixel = static_cast<uint8_t>(BitsForColorCount(item.FColorMap.Count));
        packed |= kLocalColorTableFlag | ColorTableSizeField(item.FBitsPerPixel);
    }
    if (FInterlaced)
        packed |= kInterlaceFlag;
    stream.WriteWord(static_cast<uint16_t>(FTopLeft.X));
    stream.WriteWord(static_cast<uint16_t>(FTopLeft.Y));
    stream.WriteWord(static_cast<uint16_t>(item.FSize.X));
    stream.WriteWord(static_cast<uint16_t>(item.FSize.Y));
    stream.WriteByte(packed);
    if (FLocalColors)
        stream.WriteBuffer(item.FColorMap.Colors, int64_t{item.FColorMap.Count} * 3);
    // A frame without an FImageData stream gets its descriptor and any local table, but no image
    // data.
    if (item.FImageData)
        stream.WriteBuffer(item.FImageData->Memory(), item.FImageData->Size());
}

} // namespace spinnaroo
