#pragma once
// The reference-counted records behind images and frames: TGIFData (what
// belongs to the whole image) and TGIFItem (what belongs to one frame).
// Copying an image or a frame shares them instead of copying pixel data.
#include "gif/GifColorTable.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/Types.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace spinnaroo {

class TFrameIndices;

// Plain (not atomic) reference count; a new object starts at 0 and every
// holder takes a reference as soon as it stores the pointer.
class TSharedImage {
public:
    TSharedImage() = default;
    TSharedImage(const TSharedImage&) = delete;
    TSharedImage& operator=(const TSharedImage&) = delete;
    virtual ~TSharedImage() = default;

    void Reference() { ++FRefCount; }
    // Drops a reference; the last one runs the release hook and frees the object.
    void Release()
    {
        if (--FRefCount == 0) {
            FreeHandle();
            delete this;
        }
    }
    int RefCount() const { return FRefCount; }

protected:
    // The release hook, run just before the object is freed.
    virtual void FreeHandle() {}

private:
    int FRefCount = 0;
};

// Holds one reference to a TSharedImage descendant for as long as it lives.
template <class T>
class TSharedRef {
public:
    TSharedRef() = default;
    explicit TSharedRef(T* object) : FObject(object)
    {
        if (FObject)
            FObject->Reference();
    }
    TSharedRef(const TSharedRef& other) : TSharedRef(other.FObject) {}
    TSharedRef(TSharedRef&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
    TSharedRef& operator=(TSharedRef other) noexcept
    {
        std::swap(FObject, other.FObject);
        return *this;
    }
    ~TSharedRef()
    {
        if (FObject)
            FObject->Release();
    }

    T* Get() const { return FObject; }
    T* operator->() const { return FObject; }
    T& operator*() const { return *FObject; }
    explicit operator bool() const { return FObject != nullptr; }

private:
    T* FObject = nullptr;
};

template <class T, class... Args>
TSharedRef<T> MakeShared(Args&&... args)
{
    return TSharedRef<T>(new T(std::forward<Args>(args)...));
}

// Image-level data: comment, aspect ratio and global colour table.
class TGIFData : public TSharedImage {
public:
    TStringList FComment;
    uint8_t FAspectRatio = 0;
    uint8_t FBitsPerPixel = 0; // the global table has 2^FBitsPerPixel entries
    uint8_t FColorResBits = 0;
    TGIFColorTable FColorMap;  // Count 0 = no global table

protected:
    void FreeHandle() override { FComment.Clear(); }
};

// Frame-level encoded data. A frame has encoded data when FImageData exists
// and is not empty.
class TGIFItem : public TSharedImage {
public:
    // Table-based image data exactly as in a GIF file: minimum code size,
    // data sub-blocks, block terminator.
    std::unique_ptr<TMemoryStream> FImageData;
    TPoint FSize;               // X = width, Y = height
    uint8_t FPackedFields = 0;  // image descriptor packed byte as read from a file
    uint8_t FBitsPerPixel = 0;
    TGIFColorTable FColorMap;   // the frame's own table or a copy of the global one
    // Whether FImageData is still to be made from indices
    // (TGIFImage::IndexAllFrames): FPendingIndices, every row held, until a
    // reader takes them over (TGIFFrame::TakeIndices).
    bool FAwaitingData = false;
    std::shared_ptr<TFrameIndices> FPendingIndices;

    bool HasImageData() const { return FImageData && FImageData->Size() > 0; }
    // Whether the frame's pixels are known without a raster: its encoded
    // data, or the indices it awaits compression with.
    bool HasIndexedPixels() const { return HasImageData() || FAwaitingData; }

protected:
    void FreeHandle() override
    {
        if (FImageData)
            FImageData->SetSize(0);
    }
};

} // namespace spinnaroo
