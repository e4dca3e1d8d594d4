#pragma once
// The clipboard: formats registered by name, items held as global memory
// blocks. An in-memory clipboard serves by default (and in tests); the window
// installs a binding to the desktop clipboard with SetClipboard.
#include "platform/Graphic.h"

#include <map>
#include <memory>
#include <string>

namespace spinnaroo {

// The format number for `name`; the same name always gives the same number.
TClipboardFormat RegisterClipboardFormat(const std::string& name);
// The name a format was registered under; empty for CF_BITMAP and unknown numbers.
std::string ClipboardFormatName(TClipboardFormat format);

class TClipboard {
public:
    virtual ~TClipboard() = default;
    virtual bool HasFormat(TClipboardFormat format) = 0;
    // The block held under `format`, or nullptr.
    virtual HGLOBAL GetAsHandle(TClipboardFormat format) = 0;
    // Adds (or replaces) the block under `format`; other formats stay.
    virtual void SetAsHandle(TClipboardFormat format, HGLOBAL data) = 0;
    virtual void Clear() = 0;
};

class TMemoryClipboard : public TClipboard {
public:
    bool HasFormat(TClipboardFormat format) override;
    HGLOBAL GetAsHandle(TClipboardFormat format) override;
    void SetAsHandle(TClipboardFormat format, HGLOBAL data) override;
    void Clear() override { FItems.clear(); }

private:
    std::map<TClipboardFormat, HGLOBAL> FItems;
};

// The clipboard in use (an in-memory one until another is installed).
TClipboard& Clipboard();
// Installs `clipboard`; nullptr goes back to a fresh in-memory clipboard.
void SetClipboard(std::unique_ptr<TClipboard> clipboard);

} // namespace spinnaroo
