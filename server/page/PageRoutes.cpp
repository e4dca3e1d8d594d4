#include "server/page/PageRoutes.h"

#include "server/page/DesignerPage.h"
#include "server/page/PageFiles.h"

namespace spinnaroo {

namespace {

// Everything the page loads comes from this server; nothing else may run or
// be loaded into it, whatever a query manages to put there. The preview's
// stage takes its page colour from an inline style.
constexpr const char* ContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self'; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

THttpResponse PageResponse(std::string_view contentType, std::string body)
{
    THttpResponse response;
    // The page and its files change with the program: browsers ask again each time.
    response.Headers = {{"Content-Type", std::string(contentType)},
                        {"Cache-Control", "no-cache"},
                        {"X-Content-Type-Options", "nosniff"}};
    response.Body = std::make_shared<const std::string>(std::move(body));
    return response;
}

} // namespace

void AddDesignerPageRoutes(THttpRoutes& Routes, int MaxSize)
{
    Routes.Add("/", [MaxSize](const THttpRequest& request, THttpRespond respond) {
        THttpResponse page = PageResponse(
            "text/html; charset=utf-8",
            RenderDesignerPage({request.Query, request.Header("Accept-Language"), MaxSize}));
        page.Headers.emplace_back("Vary", "Accept-Language");
        page.Headers.emplace_back("Content-Security-Policy", ContentSecurityPolicy);
        respond(std::move(page));
    });
    Routes.AddPrefix("/page/", [](const THttpRequest& request, THttpRespond respond) {
        const auto file = FindPageFile(request.Path);
        respond(file ? PageResponse(file->ContentType, std::string(file->Bytes))
                     : PlainTextResponse(404, "'" + request.Path + "' is not a file of the designer page"));
    });
}

} // namespace spinnaroo
