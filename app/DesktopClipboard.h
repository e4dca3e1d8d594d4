#pragma once
// The desktop clipboard behind the platform clipboard interface: each
// registered format travels as its own MIME type, bitmaps as images that other
// programs can paste.
#include "platform/Clipboard.h"

#include <QString>

class QClipboard;

namespace spinnaroo {

class TDesktopClipboard : public TClipboard {
public:
    // `clipboard` is the application's, which outlives this binding.
    explicit TDesktopClipboard(QClipboard& clipboard) : FClipboard(clipboard) {}

    bool HasFormat(TClipboardFormat format) override;
    HGLOBAL GetAsHandle(TClipboardFormat format) override;
    void SetAsHandle(TClipboardFormat format, HGLOBAL data) override;
    void Clear() override;

private:
    QClipboard& FClipboard;
};

// The MIME type that carries a registered clipboard format; empty for CF_BITMAP
// and unregistered numbers.
QString MimeTypeOfFormat(TClipboardFormat format);

} // namespace spinnaroo
