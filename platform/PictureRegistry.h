#pragma once
// Which graphic class reads which file extension and clipboard format.
#include "platform/Graphic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spinnaroo {

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

struct TPictureFormat {
    std::string Extension;   // lower case, without the dot; empty for a clipboard entry
    std::string Description;
    TClipboardFormat ClipboardFormat = 0; // 0 for a file entry
    std::string ClassName;
    TGraphicFactory Factory;
};

// Registers the graphic class `className` for a file extension (case-insensitive).
void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const std::string& className, TGraphicFactory factory);
// Registers the graphic class `className` for a clipboard format.
void RegisterClipboardGraphic(TClipboardFormat format, const std::string& className,
                              TGraphicFactory factory);
// Removes every entry of `className`.
void UnregisterGraphicClass(const std::string& className);

// The entry for an extension ("gif", ".GIF"), or nullptr.
const TPictureFormat* FindFileFormat(const std::string& extension);
const TPictureFormat* FindClipboardGraphic(TClipboardFormat format);
// A new graphic of the class registered for `extension`, or nullptr.
std::unique_ptr<TGraphic> CreateGraphicForExtension(const std::string& extension);
// Every file entry, in registration order (for file dialogs).
std::vector<TPictureFormat> RegisteredFileFormats();

} // namespace spinnaroo
