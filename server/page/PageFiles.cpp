/*
 * Serves the designer page's own files from the program's resources of type PAGE. A fixed table
 * maps the two /page/ URLs to resource names and content types, and the template and the texts are
 * fetched by name. Each lookup returns a view of the resource's bytes, and a name that is not
 * compiled in throws.
 */
#include "server/page/PageFiles.h"

#include "platform/Resources.h"

#include <string>

namespace spinnaroo {

namespace {

// The resource type the page's files are compiled in as.
constexpr const char* PageResourceType = "PAGE";

std::string_view Resource(const std::string& name)
{
    const std::span<const uint8_t>* bytes = MainResourceModule().Find(name, PageResourceType);
    if (!bytes)
        throw EResNotFound("The designer page's file " + name + " is not compiled into the program");
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
}

struct TServedFile {
    std::string_view Path;
    const char* Resource;
    std::string_view ContentType;
};

constexpr TServedFile ServedFiles[] = {
    {"/page/designer.css", "designer.css", "text/css; charset=utf-8"},
    {"/page/designer.js", "designer.js", "text/javascript; charset=utf-8"},
};

} // namespace

std::optional<TPageFile> FindPageFile(std::string_view path)
{
    // Only an exact path match counts, and a listed file that is missing from the resources throws
    // rather than giving nothing.
    for (const TServedFile& file : ServedFiles)
        if (path == file.Path)
            return TPageFile{Resource(file.Resource), file.ContentType};
    return std::nullopt;
}

std::string_view PageTemplate()
{
    return Resource("designer.html");
}

std::string_view PageTexts(std::string_view language)
{
    return Resource("texts-" + std::string(language) + ".json");
}

} // namespace spinnaroo
