#pragma once
// The designer page at "/": every setting of a spinner as a form, its
// preview, and each format's file with its links. The server renders the page
// for the query it is asked with, so that a bookmarked or shared page URL
// shows its design at once and the form works without a script; the script
// (designer.js) then keeps everything live.
#include <string>

namespace spinnaroo {

struct TPageRequest {
    std::string Query;          // the page URL's query, as sent
    std::string AcceptLanguage; // the header as sent; empty without one
    int MaxSize = 0;            // the largest spinner the service draws
};

// The page's HTML. The spinner's parameters are read as the spinner API reads
// them, and refused with its words; every value from the query is escaped
// where it lands.
std::string RenderDesignerPage(const TPageRequest& request);

} // namespace spinnaroo
