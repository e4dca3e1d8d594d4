#pragma once
// The animated GIF image: TGIFImage, an ordered list of TGIFFrame with the
// image-level settings, over the shared encoded records of GifRecords.h.
// Frames keep a raster, encoded data or both; the raster is rebuilt from the
// encoded data on demand. Encoding, drawing, the stream writer and the stream
// reader are all members of these two classes.
#include "gif/GifColorTable.h"
#include "gif/GifDamage.h"
#include "gif/GifErrors.h"
#include "gif/GifExtensions.h"
#include "gif/GifRecords.h"
#include "platform/Bitmap.h"
#include "platform/BmpLayout.h"
#include "platform/Dib.h"
#include "platform/Graphic.h"
#include "platform/Streams.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace spinnaroo {

class TResourceModule;
class TExtensionRun;
class TGIFImage;
class TFrameIndices;
struct TDecodingReport;

enum TGIFVersion : uint8_t { gvUnknown, gv87a, gv89a };

// The value is the disposal field of a graphic control extension.
enum TDisposalMethod : uint8_t {
    dmUndefined,
    dmLeave,
    dmRestoreBackground,
    dmRestorePrevious,
    dmReserved4,
    dmReserved5,
    dmReserved6,
    dmReserved7
};

// Handed to the LZW decoder: damaged image data marks the frame Corrupted
// instead of raising.
extern const bool TolerateDamagedData;
// The clipboard format registered as "Spinnaroo GIF Image".
extern TClipboardFormat GifClipboardFormat;

// Whether entry `index` has the same colour as another entry below Count.
bool IsDuplicateEntry(int index, const TGIFColorTable& table);

class TGIFFrame : public TPersistent {
public:
    explicit TGIFFrame(TGIFImage* owner);
    ~TGIFFrame() override;
    TGIFFrame(const TGIFFrame&) = delete;
    TGIFFrame& operator=(const TGIFFrame&) = delete;

    std::string ClassName() const override { return "TGIFFrame"; }
    void Assign(TPersistent* source) override;
    void AssignTo(TPersistent* dest) override;

    void Draw(TCanvas& canvas, const TRect& rect, bool transparent);

    uint16_t AnimateInterval() const { return FAnimateInterval; }
    void SetAnimateInterval(uint16_t value);
    // The raster, decoded from the encoded data when absent or empty.
    TBitmap& Bitmap();
    int ColorCount() const;
    TStringList& Comment();
    void SetComment(const TStringList& value);
    bool Corrupted() const { return FCorrupted; }
    // What is wrong with the image data, as far as reading and decoding have
    // found; the kinds include some that Corrupted leaves out (codes out of
    // range, pixels missing).
    TFrameDamage Damage() const { return FDamage; }
    TDisposalMethod DisposalMethod() const { return FDisposal; }
    void SetDisposalMethod(TDisposalMethod value);
    int Width();
    int Height();
    // Width (X) and height (Y) without decoding: the raster's when there is
    // one, else what the encoded data (or the indices awaiting compression)
    // holds, else 0 x 0.
    TPoint Size() const;
    bool Interlaced() const { return FInterlaced; }
    TPoint Origin() const { return FTopLeft; }
    void SetOrigin(const TPoint& value);
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor value);

    // Decodes the frame's data to find out whether it is damaged (Corrupted,
    // Damage) without keeping a raster; raises where decoding the raster would.
    void CheckImageData();
    // The frame's palette indices decoded from its data, holding only the rows
    // the data can reach; sets Corrupted and Damage as decoding the raster does.
    TFrameIndices DecodeIndices();
    // DecodeIndices for a reader that reads the frame once: indices awaiting
    // compression (TGIFImage::IndexAllFrames) are handed over rather than
    // copied, and the frame has no pixels until SetImageData gives it data.
    TFrameIndices TakeIndices();
    // Writes the bytes Bitmap().SaveToStream writes, decoding into no raster.
    void SaveBitmapToStream(TStream& stream);

    // Read-only views of the encoded state.
    TGIFImage* Owner() const { return FOwner; }
    const TGIFItem& Item() const { return *FImage; }
    const TExtensionList* Extensions() const { return FExtensions.get(); }
    bool LocalColors() const { return FLocalColors; }
    bool IsGrayscale() const { return FGrayscale; }
    bool HasBitmap() const { return FBitmap != nullptr; }

    // Gives the frame new encoded data: `data` holds the table-based image data
    // of a `size` frame placed at `origin`, coloured by `localColors` or, when
    // that is null, by the global table. The raster follows on its next read.
    void SetImageData(const TPoint& origin, const TPoint& size, const TGIFColorTable* localColors,
                      std::unique_ptr<TMemoryStream> data);

private:
    friend class TGIFImage;

    void ResetFrameData();
    void RecreateBitmap();
    TStringList* CommentLines(bool createIfMissing);
    // Decodes the frame's data into a new raster.
    void DecodeRaster();
    // The frame's size and bit depth for decoding, checked; `forRaster` also
    // refuses a frame without pixels, as the raster's bitmap reader does.
    BITMAPINFOHEADER DecodingHeader(bool forRaster) const;
    // How many rows of a frame of `info`'s size the data can fill, in
    // decoding order; every later pixel decodes as index 0.
    int RowsDataCanReach(const BITMAPINFOHEADER& info) const;
    bool KnowsSizeUndecoded() const;
    // Takes in what decoding `pixels` pixels of the data found.
    void NoteDecoding(const TDecodingReport& report, int64_t pixels);
    void LoadBitmapFromBmp(const TBmpView& bmp);
    // The raster as the device-independent image that encoding compresses:
    // its own palette where it has one, else reduced to 8 bits.
    TBmpImage ReduceFrame();
    // Compresses `dib` into the frame's own record, touching nothing of the image.
    void CompressDib(const TBmpImage& dib);
    // The frame's record takes the colour table, bit depth and size of `dib`.
    void TakeDibLayout(const TBmpImage& dib);
    // TakeDibLayout, then keeps the indices of `dib` uncompressed in the
    // record where they are exactly what decoding its data would give;
    // whether it did (else the frame is to be compressed).
    bool AwaitCompression(const TBmpImage& dib);
    // Compresses the indices the frame awaits compression with into its
    // data, which the image writes as it would the raster they came from;
    // the indices stay until the image lets them go.
    void CompressPendingIndices();
    // Tells the image of the frame just compressed: its table may become the
    // global one, and the logical screen grows to hold it.
    void JoinImage();
    // Undoes a compression the image was never told of.
    void ForgetCompression();
    // DecodeIndices, handing indices awaiting compression over where `handOver`.
    TFrameIndices IndicesOfData(bool handOver);
    // CompressDib and JoinImage.
    void EncodeFromDib(const TBmpImage& dib);
    // The raster again, as decoding the frame's data gives it; `encodedDib` is
    // what was just encoded.
    void RedecodeBitmap(const TBmpImage& encodedDib);
    // Whether `dib` loads into the raster that decoding the frame's data would give.
    bool DibMatchesDecoding(const TBmpImage& dib) const;
    void SyncGraphicControl();
    void MakeGrayscale(bool forceEncoding);
    void AssignFromGraphic(TGraphic& graphic);
    void AdoptBitmap(std::unique_ptr<TBitmap> raster);
    void EmitImageBlock(TStream& stream);
    // Reads the image block and takes the frame's settings from the graphic
    // controls of `run`, the blocks in front of it.
    void ParseImageBlock(TStream& stream, const TExtensionRun& run);
    void ReadImageBlock(TStream& stream);

    TGIFImage* const FOwner;
    std::unique_ptr<TBitmap> FBitmap;
    TSharedRef<TGIFItem> FImage;
    std::unique_ptr<TExtensionList> FExtensions;
    TPoint FTopLeft;
    bool FInterlaced = false;
    bool FCorrupted = false;
    TFrameDamage FDamage = fdNone;
    bool FGrayscale = false;
    TColor FTransparentColor = clNone;
    uint16_t FAnimateInterval = 0;
    TDisposalMethod FDisposal = dmUndefined;
    bool FLocalColors = false;
};

class TGIFImage : public TGraphic {
public:
    TGIFImage();
    ~TGIFImage() override;
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    std::string ClassName() const override { return "TGIFImage"; }
    void Assign(TPersistent* source) override;
    void AssignTo(TPersistent* dest) override;
    void Clear() { Assign(nullptr); }

    // Appends a frame made from `value`; returns its index.
    virtual int AddFrame(TGraphic* value);
    // Appends a frame that takes `raster` over as its own, uncopied; returns its index.
    int AddFrame(std::unique_ptr<TBitmap> raster);
    void DeleteFrame(int index);
    void MoveFrame(int curIndex, int newIndex);
    TGIFFrame* GetFrame(int index) const;
    TGIFFrame* Frames(int index) const { return GetFrame(index); }

    void Draw(TCanvas& canvas, const TRect& rect) override;
    bool Equals(TGraphic* graphic) override;
    bool Empty() override;
    int Width() override;
    int Height() override;
    void SetWidth(int value) override;
    void SetHeight(int value) override;
    HPALETTE Palette() override;
    bool Transparent() override;

    // Encodes every frame that has no encoded data yet and replaces rasters
    // without a palette by their decoded form.
    void EncodeAllFrames();
    // Encodes as EncodeAllFrames does and frees the raster of every encoded
    // frame; a frame decodes its data again when its raster is asked for.
    void EncodeAllFramesWithoutRasters();
    // As EncodeAllFramesWithoutRasters, but each frame whose 8-bit indices
    // are what decoding would give keeps them uncompressed instead, for a
    // reader that writes the frames' data itself (the layout optimiser):
    // DecodeIndices and TakeIndices give them, and SetImageData ends the
    // wait. Encoding and saving compress the frames still waiting, to the
    // bytes EncodeAllFramesWithoutRasters would have made.
    void IndexAllFrames();
    void DecodeAllFrames();
    void Grayscale(bool forceEncoding);

    void LoadFromStream(TStream& stream) override;
    // LoadFromStream without decoding the first frame into a raster.
    void LoadFromStreamWithoutDecoding(TStream& stream);
    void SaveToStream(TStream& stream) override;
    void LoadFromResourceName(const TResourceModule* instance, const std::string& resName,
                              const std::string& resType);
    void LoadFromResourceID(const TResourceModule* instance, int resID, const std::string& resType);
    void LoadFromClipboardFormat(TClipboardFormat format, HGLOBAL data, HPALETTE palette) override;
    void SaveToClipboardFormat(TClipboardFormat& format, HGLOBAL& data, HPALETTE& palette) override;
    // Stored data: a 32-bit length followed by the GIF stream.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor value);
    // The comment list of the shared image data itself.
    TStringList& Comment() { return FImage->FComment; }
    void SetComment(const TStringList& value);
    bool Corrupted() const;
    // Damage to the stream outside the frames' image data, in file order.
    const std::vector<TStreamDamage>& StreamDamage() const { return FStreamDamage; }
    // How loading meets a fault in the blocks; dhRaise unless set.
    TDamageHandling DamageHandling() const { return FDamageHandling; }
    void SetDamageHandling(TDamageHandling value) { FDamageHandling = value; }
    int Count() const { return static_cast<int>(FItems.size()); }
    int FrameIndex() const { return FFrameIndex; }
    void SetFrameIndex(int value);
    int GlobalColorCount() const { return FImage->FColorMap.Count; }
    bool Looping() const { return FLooping; }
    void SetLooping(bool value);
    TPixelFormat PixelFormat();
    uint16_t RepeatCount() const { return FRepeatCount; }
    // Clamped to kMaxRepeatCount (GifFormat.h).
    void SetRepeatCount(uint16_t value);
    int ScreenWidth();
    int ScreenHeight();
    TColor TransparentColor() const;
    TGIFVersion Version() const { return FVersion; }

    // Makes `table` the global colour table of this image alone.
    void SetGlobalColors(const TGIFColorTable& table);

    // Read-only view of the shared image-level record.
    const TGIFData& Data() const { return *FImage; }

    // What a frame asks of the image that owns it.
    // Grows the logical screen to hold a frame of `size` at `origin`; each
    // side keeps 16 bits, as the fields do.
    void IncludeInScreen(const TPoint& origin, const TPoint& size);
    // Sizes the logical screen to the frames as they are now.
    void RecalcScreenSize();
    // The logical screen as stored, also while the image is being read.
    TPoint LogicalScreenSize() const { return TPoint{FScreenWidth, FScreenHeight}; }
    // The file needs GIF89a for something a frame holds.
    void RequireGif89a() { FVersion = gv89a; }
    // Takes `table` as the global colour table when the image has none yet;
    // whether it did.
    bool AdoptGlobalColorTable(const TGIFColorTable& table, uint8_t bitsPerPixel);
    // A frame's setting changed: the image's change notification.
    void FrameChanged() { Changed(); }
    // Reports a frame's encoding or decoding progress as the image's own.
    TProgressCallback ProgressHandler();

private:
    friend class TFrameByFrameReader;

    void ResetImage();
    void FreeFrames();
    // A new empty last frame, the current one.
    TGIFFrame& AppendFrame();
    void DetachImageData();
    TBitmap& CurrentBitmap();
    void ReportProgress(TProgressStage stage, int percent, const std::string& message);
    // What encoding does with the rasters the frames were encoded from.
    enum TFrameRasters : uint8_t { frKeep, frRedecode, frRelease };
    void EncodePendingFrames(TFrameRasters rasters, bool indicesOnly = false);
    void EmitGifStream(TStream& stream, bool withLength);
    void EmitScreenDescriptor(TStream& stream);
    void EmitLoopExtension(TStream& stream);
    void EmitImageComment(TStream& stream);
    void ParseGifStream(int32_t count, TStream& source, bool decodeFirstFrame);
    void ParseHeader(TStream& stream);
    void ParseScreenDescriptor(TStream& stream);
    // The steps of reading the blocks, which LoadFromStream and
    // TFrameByFrameReader take; faults are handled as DamageHandling says,
    // a fault kept as stream damage ending the reading.
    // The header, the logical screen and the global colour table; whether
    // blocks follow, the first of them in `blockByte`.
    bool ParseOpening(TStream& stream, uint8_t& blockByte);
    // Which of the extension blocks in front of its image a frame keeps as
    // its extension list: every one, or the last graphic control and the
    // last comment (its settings and its comment are the same either way).
    enum TKeptBlocks : uint8_t { kbEveryBlock, kbLastControlAndComment };
    // Reads on up to and including the next image (true) or to the end of
    // the blocks, where a missing trailer is noted (false).
    bool ParseNextFrame(TStream& stream, uint8_t& blockByte, TKeptBlocks kept);
    template <class TStep>
    bool ReadTolerating(TStream& stream, TStep step);
    bool ParseToNextFrame(TStream& stream, uint8_t& blockByte, TKeptBlocks kept);
    void NoteMissingTrailer(TStream& stream, uint8_t blockByte);
    // How many bytes of `stream` a GIF read from its position may use.
    static int32_t ReadableCount(TStream& stream);
    void NoteStreamDamage(TStreamDamageKind kind, int64_t offset);
    uint8_t ParseFrame(TStream& stream, const TExtensionRun& run, TKeptBlocks kept);
    void ParseTrailingComments(TExtensionRun& run);
    void DecodeFirstFrame();
    // Reads the extension blocks from `blockByte` on into `run`.
    void ParseExtensionRun(TStream& stream, uint8_t& blockByte, TExtensionRun& run);

    TSharedRef<TGIFData> FImage;
    TGIFVersion FVersion = gvUnknown;
    std::vector<std::unique_ptr<TGIFFrame>> FItems;
    int32_t FFrameIndex = -1;
    uint16_t FScreenWidth = 0;
    uint16_t FScreenHeight = 0;
    TColor FBackgroundColor = clNone;
    bool FLooping = false;
    bool FCorrupted = false;
    std::vector<TStreamDamage> FStreamDamage;
    // Frames read from the stream, also those a frame-by-frame reader let go of.
    int32_t FFramesRead = 0;
    bool FLastFrameCutShort = false;
    TDamageHandling FDamageHandling = dhRaise;
    uint16_t FRepeatCount = 1;
};

} // namespace spinnaroo
