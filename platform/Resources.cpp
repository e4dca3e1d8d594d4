/*
 * Holds each module's registered byte spans in two maps: one keyed by the upper-cased name and
 * type, the other by number and upper-cased type. Find upper-cases its arguments the same way, so
 * lookups ignore ASCII case. TResourceRegistrar objects fill the main module while statics are
 * constructed. TResourceStream looks its resource up when constructed, raising EResNotFound if it
 * is absent, and then reads from the stored span.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstring>

namespace spinnaroo {

namespace {

// Only a to z are changed, independent of locale; other bytes, including non-ASCII ones, stay as
// they are.
std::string UpperAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// How an error names a resource: "Name" in quotes, or #number.
std::string ShownName(const TResourceModule::TKey& key)
{
    // Example: 42 gives "#42", and the name Logo gives "Logo" in quotes, shown as the caller wrote
    // it rather than upper-cased.
    if (const int* id = std::get_if<int>(&key)) {
        std::string shown = std::to_string(*id);
        shown.insert(shown.begin(), '#');
        return shown;
    }
    return '"' + std::get<std::string>(key) + '"';
}

std::span<const uint8_t> FindOrRaise(HINSTANCE instance, const TResourceModule::TKey& key,
                                     const std::string& type)
{
    // A null instance is treated as a module that holds nothing.
    const std::span<const uint8_t>* bytes = instance ? instance->Find(key, type) : nullptr;
    if (!bytes)
        throw EResNotFound("Resource " + ShownName(key) + " of type " + type + " not found");
    return *bytes;
}

} // namespace

void TResourceModule::Register(const std::string& name, const std::string& type,
                               std::span<const uint8_t> bytes)
{
    // Map assignment replaces bytes registered earlier under the same name and type.
    FNamed[{UpperAscii(name), UpperAscii(type)}] = bytes;
}

void TResourceModule::Register(int id, const std::string& type, std::span<const uint8_t> bytes)
{
    FNumbered[{id, UpperAscii(type)}] = bytes;
}

const std::span<const uint8_t>* TResourceModule::Find(const TKey& key, const std::string& type) const
{
    // Numbers are looked up only among numbered entries, so id 42 and the name "42" are different
    // resources.
    if (const int* id = std::get_if<int>(&key)) {
        const auto found = FNumbered.find({*id, UpperAscii(type)});
        return found == FNumbered.end() ? nullptr : &found->second;
    }
    const auto found = FNamed.find({UpperAscii(std::get<std::string>(key)), UpperAscii(type)});
    return found == FNamed.end() ? nullptr : &found->second;
}

TResourceModule& MainResourceModule()
{
    // Built on the first call, so registrars in other files can use it during static construction.
    static TResourceModule module;
    return module;
}

TResourceRegistrar::TResourceRegistrar(const char* name, const char* type,
                                       std::span<const uint8_t> bytes)
{
    MainResourceModule().Register(name, type, bytes);
}

TResourceRegistrar::TResourceRegistrar(int id, const char* type, std::span<const uint8_t> bytes)
{
    MainResourceModule().Register(id, type, bytes);
}

TResourceStream::TResourceStream(HINSTANCE instance, const std::string& resName,
                                 const std::string& resType)
    : FBytes(FindOrRaise(instance, resName, resType))
{
}

TResourceStream::TResourceStream(HINSTANCE instance, int resId, const std::string& resType)
    : FBytes(FindOrRaise(instance, resId, resType))
{
}

int64_t TResourceStream::Read(void* buffer, int64_t count)
{
    // Example: with a size of 100 and position 90, a count of 50 reads 10 bytes; a negative count
    // or a position past the end reads 0.
    const int64_t n = std::clamp<int64_t>(count, 0, std::max<int64_t>(Size() - FPosition, 0));
    if (n > 0) {
        std::memcpy(buffer, FBytes.data() + FPosition, static_cast<size_t>(n));
        FPosition += n;
    }
    return n;
}

int64_t TResourceStream::Write(const void*, int64_t)
{
    // Writing raises rather than returning 0.
    throw EWriteError("Cannot write to a read-only resource stream");
}

int64_t TResourceStream::Seek(int64_t offset, TSeekOrigin origin)
{
    FPosition = SeekTarget(FPosition, Size(), offset, origin);
    return FPosition;
}

void TResourceStream::SetSize(int64_t)
{
    throw EWriteError("Cannot change the size of a read-only resource stream");
}

} // namespace spinnaroo
