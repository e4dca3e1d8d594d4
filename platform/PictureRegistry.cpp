/*
 * Keeps one process-wide list of graphic classes. File entries are keyed by a normalized
 * extension, and clipboard entries by format with an empty extension. Registering drops any entry
 * with the same key before appending. Lookups take the first match in list order. The Find
 * functions return pointers into the list, which a later register or unregister call can
 * invalidate.
 */
#include "platform/PictureRegistry.h"

#include <algorithm>
#include <cctype>

namespace spinnaroo {

namespace {

// A function-local static is built on first use, so registrations made from static initializers in
// other files still find a constructed list.
std::vector<TPictureFormat>& Entries()
{
    static std::vector<TPictureFormat> entries;
    return entries;
}

// One leading dot is removed and ASCII is lower-cased: ".GIF" and "Gif" both give "gif", while "."
// gives an empty key.
std::string NormalExtension(std::string extension)
{
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

void RegisterFileFormat(const std::string& extension, const std::string& description,
                        const std::string& className, TGraphicFactory factory)
{
    const std::string key = NormalExtension(extension);
    // Re-registering an extension moves it to the end, which changes the order
    // RegisteredFileFormats reports.
    std::erase_if(Entries(), [&](const TPictureFormat& entry) { return entry.Extension == key; });
    Entries().push_back(TPictureFormat{key, description, 0, className, std::move(factory)});
}

void RegisterClipboardGraphic(TClipboardFormat format, const std::string& className,
                              TGraphicFactory factory)
{
    // Only clipboard entries are matched, so a file entry of any class stays.
    std::erase_if(Entries(), [&](const TPictureFormat& entry) {
        return entry.Extension.empty() && entry.ClipboardFormat == format;
    });
    Entries().push_back(TPictureFormat{{}, {}, format, className, std::move(factory)});
}

void UnregisterGraphicClass(const std::string& className)
{
    // Both the file and the clipboard entries of the class go.
    std::erase_if(Entries(), [&](const TPictureFormat& entry) { return entry.ClassName == className; });
}

const TPictureFormat* FindFileFormat(const std::string& extension)
{
    const std::string key = NormalExtension(extension);
    for (const TPictureFormat& entry : Entries())
        if (!entry.Extension.empty() && entry.Extension == key)
            return &entry;
    return nullptr;
}

const TPictureFormat* FindClipboardGraphic(TClipboardFormat format)
{
    for (const TPictureFormat& entry : Entries())
        if (entry.Extension.empty() && entry.ClipboardFormat == format)
            return &entry;
    return nullptr;
}

std::unique_ptr<TGraphic> CreateGraphicForExtension(const std::string& extension)
{
    const TPictureFormat* entry = FindFileFormat(extension);
    // An entry registered without a factory gives nullptr, just like a missing one.
    return entry != nullptr && entry->Factory ? entry->Factory() : nullptr;
}

std::vector<TPictureFormat> RegisteredFileFormats()
{
    std::vector<TPictureFormat> files;
    // Returns copies, so the caller's list is unaffected by later registrations.
    std::copy_if(Entries().begin(), Entries().end(), std::back_inserter(files),
                 [](const TPictureFormat& entry) { return !entry.Extension.empty(); });
    return files;
}

} // namespace spinnaroo
