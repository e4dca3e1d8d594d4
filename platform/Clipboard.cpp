/*
 * Keeps the process-wide registry of named clipboard formats and the clipboard in use, both as
 * function-local statics made on first call. A format's number is FirstRegisteredFormat plus its
 * name's position in the registry, so lookups are a linear search one way and an index check the
 * other. TMemoryClipboard holds one block per format in a map.
 */
#include "platform/Clipboard.h"

#include "platform/Exceptions.h"

#include <vector>

namespace spinnaroo {

namespace {

// Registered formats take numbers from 0xC000 on, as on the desktop.
constexpr TClipboardFormat FirstRegisteredFormat = 0xC000;

std::vector<std::string>& RegisteredNames()
{
    static std::vector<std::string> names;
    return names;
}

std::unique_ptr<TClipboard>& CurrentClipboard()
{
    static std::unique_ptr<TClipboard> clipboard = std::make_unique<TMemoryClipboard>();
    return clipboard;
}

} // namespace

TClipboardFormat RegisterClipboardFormat(const std::string& name)
{
    if (name.empty())
        throw EInvalidGraphicOperation("A clipboard format needs a name");
    std::vector<std::string>& names = RegisteredNames();
    // A name already registered gets its earlier number back.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<TClipboardFormat>(FirstRegisteredFormat + i);
    // Numbers stop at 0xFFFF, so at most 0x4000 names fit.
    if (names.size() >= size_t{0x10000 - FirstRegisteredFormat})
        throw EOutOfResources("Too many clipboard formats");
    names.push_back(name);
    return static_cast<TClipboardFormat>(FirstRegisteredFormat + names.size() - 1);
}

std::string ClipboardFormatName(TClipboardFormat format)
{
    const std::vector<std::string>& names = RegisteredNames();
    // Numbers below 0xC000 or past the last registered name give an empty string.
    if (format < FirstRegisteredFormat || size_t{format} - FirstRegisteredFormat >= names.size())
        return {};
    return names[format - FirstRegisteredFormat];
}

bool TMemoryClipboard::HasFormat(TClipboardFormat format) { return FItems.contains(format); }

HGLOBAL TMemoryClipboard::GetAsHandle(TClipboardFormat format)
{
    const auto found = FItems.find(format);
    return found == FItems.end() ? nullptr : found->second;
}

// A block already held under the format is replaced.
void TMemoryClipboard::SetAsHandle(TClipboardFormat format, HGLOBAL data) { FItems[format] = std::move(data); }

TClipboard& Clipboard() { return *CurrentClipboard(); }

void SetClipboard(std::unique_ptr<TClipboard> clipboard)
{
    // The previous clipboard object is destroyed by the assignment.
    CurrentClipboard() = clipboard ? std::move(clipboard) : std::make_unique<TMemoryClipboard>();
}

} // namespace spinnaroo
