#pragma once
// TPersistent (copy by Assign/AssignTo) and TGraphic, the base of every
// picture: size, transparency, change and progress notifications, stream and
// file I/O, clipboard hooks.
#include "platform/Progress.h"
#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spinnaroo {

class TCanvas;
class TStream;

using TPaletteEntries = std::vector<TColor>;
// A palette handle: the entries of a paletted raster, or nullptr for none.
using HPALETTE = const TPaletteEntries*;
// A movable global memory block as the clipboard hands it around.
using HGLOBAL = std::shared_ptr<std::vector<uint8_t>>;
using TClipboardFormat = uint16_t;
inline constexpr TClipboardFormat CF_BITMAP = 2;

class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual std::string ClassName() const { return "TPersistent"; }
    // Copies from `source` (nullptr allowed where the class supports it). The
    // base asks the source to assign itself, and raises EConvertError for nullptr.
    virtual void Assign(TPersistent* source);
    // The base raises EConvertError ("Cannot assign a X to a Y").
    virtual void AssignTo(TPersistent* dest);

protected:
    [[noreturn]] void RaiseAssignError(const TPersistent* source) const;
};

class TGraphic : public TPersistent {
public:
    using TNotifyEvent = std::function<void(TGraphic* sender)>;
    using TProgressEvent = std::function<void(TGraphic* sender, TProgressStage stage, int percent,
                                              bool redrawNow, const TRect& rect,
                                              const std::string& message)>;

    std::string ClassName() const override { return "TGraphic"; }

    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
    virtual bool Equals(TGraphic* graphic);
    virtual bool Empty() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual void SetWidth(int value) = 0;
    virtual void SetHeight(int value) = 0;
    virtual HPALETTE Palette() { return nullptr; }
    virtual bool Transparent() { return FTransparent; }
    virtual void SetTransparent(bool value);

    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual void LoadFromClipboardFormat(TClipboardFormat format, HGLOBAL data, HPALETTE palette);
    virtual void SaveToClipboardFormat(TClipboardFormat& format, HGLOBAL& data, HPALETTE& palette);
    // Stored-data hooks used when a picture is streamed inside another object.
    virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream& stream) { SaveToStream(stream); }

    void LoadFromFile(const std::string& fileName);
    // Saves so that a failure never damages the file that stood there
    // (WriteFileSafely in platform/FileSaving.h).
    void SaveToFile(const std::string& fileName);

    bool Modified() const { return FModified; }
    void SetModified(bool value);
    bool PaletteModified() const { return FPaletteModified; }
    void SetPaletteModified(bool value) { FPaletteModified = value; }

    TNotifyEvent OnChange;
    TProgressEvent OnProgress;

protected:
    // Change notification: sets Modified and fires OnChange.
    virtual void Changed();
    void Progress(TProgressStage stage, int percent, bool redrawNow, const TRect& rect,
                  const std::string& message);

private:
    bool FModified = false;
    bool FTransparent = false;
    bool FPaletteModified = false;
};

} // namespace spinnaroo
