#pragma once
// Module resources: named or numbered blocks of bytes compiled into the
// program (see cmake/Resources.cmake) and opened as read-only streams.
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>

namespace spinnaroo {

// A resource that a module does not hold.
class EResNotFound : public Exception {
public:
    explicit EResNotFound(const std::string& message) : Exception(message) {}
};

// Resource types used by the program; any other type name works as well.
inline constexpr const char* RT_RCDATA = "RCDATA";

// The resources of one module. Names compare without regard to ASCII case,
// as the desktop's resource lookup does; a number is a key of its own.
class TResourceModule {
public:
    using TKey = std::variant<std::string, int>;

    // The bytes must outlive the module (generated tables are static).
    // Registering a key again replaces the earlier bytes.
    void Register(const std::string& name, const std::string& type, std::span<const uint8_t> bytes);
    void Register(int id, const std::string& type, std::span<const uint8_t> bytes);

    // nullptr when there is no such resource.
    const std::span<const uint8_t>* Find(const TKey& key, const std::string& type) const;

private:
    std::map<std::pair<std::string, std::string>, std::span<const uint8_t>> FNamed;
    std::map<std::pair<int, std::string>, std::span<const uint8_t>> FNumbered;
};

using HINSTANCE = const TResourceModule*;

// The program's own module; safe to use while static objects are constructed.
TResourceModule& MainResourceModule();
inline HINSTANCE HInstance() { return &MainResourceModule(); }

// Registers a resource of the program's module when constructed; meant for
// static objects in generated tables and in tests.
struct TResourceRegistrar {
    TResourceRegistrar(const char* name, const char* type, std::span<const uint8_t> bytes);
    TResourceRegistrar(int id, const char* type, std::span<const uint8_t> bytes);
};

// A read-only stream over a resource's bytes. A missing resource raises
// EResNotFound naming it; writing raises EWriteError.
class TResourceStream : public TStream {
public:
    TResourceStream(HINSTANCE instance, const std::string& resName, const std::string& resType);
    TResourceStream(HINSTANCE instance, int resId, const std::string& resType);

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t newSize) override;
    int64_t Size() override { return static_cast<int64_t>(FBytes.size()); }

private:
    std::span<const uint8_t> FBytes;
    int64_t FPosition = 0;
};

} // namespace spinnaroo
