#pragma once
// The designer page's own files, compiled into the program (see
// spinnaroo_embed_designer_page in this folder's CMakeLists.txt): the page
// template, its texts in each language, and the style sheet and script that
// the server sends under /page/.
#include <optional>
#include <string_view>

namespace spinnaroo {

struct TPageFile {
    std::string_view Bytes;
    std::string_view ContentType;
};

// The file a browser asks for at `path` ("/page/designer.css"); nothing for
// any other path.
std::optional<TPageFile> FindPageFile(std::string_view path);

// The page template, and the texts of a language ("en", "ja") as JSON.
std::string_view PageTemplate();
std::string_view PageTexts(std::string_view language);

} // namespace spinnaroo
