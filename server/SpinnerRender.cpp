/*
 * Renders a spinner into memory with the command line's exporter, then packages the bytes with a
 * content type and an ETag. For vector formats it also adds a gzip copy with its own ETag.
 * MemoryBytes gives the size estimate the response cache bounds.
 */
#include "server/SpinnerRender.h"

#include "designer/SettingsDesigner.h"
#include "formats/SpinnerExport.h"
#include "platform/Streams.h"
#include "server/Gzip.h"

#include <cstdio>

namespace spinnaroo {

namespace {

// 64 bits of FNV-1a: a strong validator for bytes this service made itself.
std::string ETagOf(std::string_view bytes, const char* suffix)
{
    // Each byte is XORed in and then multiplied, wrapping modulo 2^64. The result is printed as 16
    // zero-padded hex digits, with the suffix inside the quotes.
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= 0x100000001b3u;
    }
    // Room for 2 quotes, 16 digits, the "-gzip" suffix and the terminator: 24 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "\"%016llx%s\"", static_cast<unsigned long long>(hash), suffix);
    return text;
}

} // namespace

size_t TRenderedSpinner::MemoryBytes() const
{
    // The record and its strings, roughly, besides the bodies.
    constexpr size_t kBookkeeping = 256;
    // Gzipped is null for raster formats, so then only Bytes is counted.
    return kBookkeeping + Bytes->size() + (Gzipped ? Gzipped->size() : 0);
}

const char* SpinnerContentType(TOutputFormat Format)
{
    switch (Format) {
    case ofGif: return "image/gif";
    case ofApng: return "image/apng";
    case ofWebp: return "image/webp";
    case ofSvg: return "image/svg+xml";
    case ofLottie: return "application/json";
    case ofHtml:
    case ofSprite: return "text/html; charset=utf-8";
    }
    return "application/octet-stream";
}

TRenderedSpinner RenderSpinner(const TMakeOptions& Options)
{
    TOrvoGifSettings settings = Options.Settings;
    settings.TranCol = Options.Key ? *Options.Key : DerivedKeyColour(settings);
    TMemoryStream stream;
    SaveSpinnerToStream(settings, Options.Format, stream, {}, DefaultWebpEffort, Options.Vector);
    TRenderedSpinner rendered;
    auto bytes = std::make_shared<std::string>(reinterpret_cast<const char*>(stream.Memory()),
                                               static_cast<size_t>(stream.Size()));
    rendered.ETag = ETagOf(*bytes, "");
    if (IsVectorFormat(Options.Format)) {
        rendered.Gzipped = std::make_shared<const std::string>(Gzip(*bytes));
        // Hashes the uncompressed bytes with "-gzip" appended, giving a tag distinct from ETag for
        // the other representation of the same content.
        rendered.GzipETag = ETagOf(*bytes, "-gzip");
    }
    rendered.Bytes = std::move(bytes);
    rendered.ContentType = SpinnerContentType(Options.Format);
    return rendered;
}

} // namespace spinnaroo
