/*
 * The designer page is rendered from a query and an Accept-Language value, and the tests check it
 * by searching the HTML for tags, attributes and texts. They cover controls filled from the query,
 * the preview and download links into the /v1 API, refusals that show the API's reason, escaping
 * of hostile input, the choice of language, form-style query encoding, and the routes that serve
 * the page and its static files.
 */
#include "platform/HtmlText.h"
#include "server/SpinnerQuery.h"
#include "server/page/DesignerPage.h"
#include "server/page/PageFiles.h"
#include "server/page/PageQuery.h"
#include "server/page/PageRoutes.h"

#include <gtest/gtest.h>

#include <regex>

namespace spinnaroo {
namespace {

// The same limit goes to the page, to ReadSpinnerQuery and to the routes, so the page and the
// expected refusals agree.
constexpr int MaxSize = 1024;

// The braces hold, in order, the query, the Accept-Language value and the size limit.
std::string Page(const std::string& query, const std::string& acceptLanguage = "en")
{
    return RenderDesignerPage({query, acceptLanguage, MaxSize});
}

bool Has(const std::string& html, const std::string& text)
{
    return html.find(text) != std::string::npos;
}

// The opening tag of the element with that id.
std::string Tag(const std::string& html, const std::string& id)
{
    // Only the first element with that id counts. The tag runs from the nearest '<' before the id
    // to the first '>' after it, and a missing id gives "", so every Has on it fails.
    const auto at = html.find("id=\"" + id + "\"");
    if (at == std::string::npos)
        return "";
    const auto start = html.rfind('<', at);
    return html.substr(start, html.find('>', at) - start + 1);
}

TEST(DesignerPageTest, TheQueryFillsTheControlsThePreviewAndTheLinks)
{
    // zoom=2 doubles the 64-pixel preview to 128, on=dark picks the stage class, and view=webp
    // picks the preview format. None of the three appears in the API query below. pattern=RING
    // must check the lower-case "ring" radio and name the files spinner-ring-64.
    const std::string html = Page("size=64&pattern=RING&fore=%23ff8000&smooth=1&deg=45&zoom=2&on=dark&view=webp");
    EXPECT_TRUE(Has(Tag(html, "size"), "value=\"64\""));
    EXPECT_TRUE(Has(Tag(html, "fore"), "value=\"#ff8000\""));
    EXPECT_TRUE(Has(Tag(html, "smooth"), " checked"));
    EXPECT_FALSE(Has(Tag(html, "opaque"), " checked"));
    EXPECT_TRUE(Has(html, "<option value=\"45\" selected>"));
    EXPECT_TRUE(std::regex_search(html, std::regex("value=\"ring\" checked")));
    EXPECT_TRUE(Has(html, "class=\"stage on-dark\""));
    // The preview and the files come from the API, at the zoomed size, with
    // the parameters as given but for the defaults.
    const std::string query = "size=64&amp;pattern=RING&amp;fore=%23ff8000&amp;smooth=1&amp;deg=45";
    EXPECT_EQ(Tag(html, "preview"), "<img id=\"preview\" src=\"/v1/spinner.webp?" + query +
                                        "\" width=\"128\" height=\"128\" alt=\"Preview of the spinner\">");
    for (const char* extension : {"gif", "png", "webp", "svg"})
        EXPECT_TRUE(Has(html, std::string("href=\"/v1/spinner.") + extension + "?" + query + "\" download=\"spinner-ring-64." +
                                  extension + "\""))
            << extension;
    // The thumbnails keep how the spinner looks, in each pattern at their own size.
    EXPECT_TRUE(Has(html, "src=\"/v1/spinner.gif?fore=%23ff8000&amp;smooth=1&amp;deg=45&amp;pattern=dots&amp;size=40\""));
    EXPECT_FALSE(Has(html, "cannot be drawn: "));
}

TEST(DesignerPageTest, DefaultsAndEmptyFieldsAskForNothing)
{
    // The second query spells out what appear to be the defaults, so both queries must give a bare
    // /v1/spinner.gif at the default width of 32 and an empty key field.
    for (const std::string query : {"", "size=32&msec=75&deg=30&pattern=spokes&fore=Black&back=White&key=&lang=en"}) {
        const std::string html = Page(query);
        EXPECT_TRUE(Has(Tag(html, "preview"), "src=\"/v1/spinner.gif\" width=\"32\"")) << query;
        EXPECT_TRUE(Has(Tag(html, "key"), "value=\"\"")) << query;
    }
}

// Every query here is refused by ReadSpinnerQuery: a size too small or too large, a bad colour, a
// repeated or unknown parameter, an opaque image with a key, or a broken percent escape.
TEST(DesignerPageTest, ARefusedDesignShowsTheApisReasonAndNoPreview)
{
    const struct {
        std::string Query;
        std::string Parameter; // keeps what the controls show
    } cases[] = {
        {"size=5&fore=Navy", "fore"},
        {"size=2000&fore=Navy", "fore"},
        {"fore=nocolour&size=48", "size"},
        {"size=48&size=64", ""},
        {"size=48&colour=red", "size"},
        {"opaque=1&key=red&size=48", "size"},
        {"size=%zz&size2", ""},
    };
    for (const auto& c : cases) {
        const std::string html = Page(c.Query);
        // The expected reason comes from the same reader the page uses, asked for a GIF with the
        // same size limit, so the test does not copy its wording.
        const auto read = ReadSpinnerQuery(ReadPageQuery(c.Query).SpinnerQuery, ofGif, MaxSize);
        ASSERT_TRUE(std::holds_alternative<TQueryRefusal>(read)) << c.Query;
        EXPECT_TRUE(Has(html, "These settings cannot be drawn: " + HtmlEscaped(std::get<TQueryRefusal>(read).Reason)))
            << c.Query;
        EXPECT_EQ(Tag(html, "preview"), "") << c.Query;
        EXPECT_FALSE(Has(html, "href=\"/v1/")) << c.Query;
        // Where the refusal concerns another parameter, the control for Parameter still shows the
        // value it was given.
        if (c.Parameter == "fore") {
            EXPECT_TRUE(Has(Tag(html, "fore"), "value=\"Navy\"")) << c.Query;
        } else if (c.Parameter == "size") {
            EXPECT_TRUE(Has(Tag(html, "size"), "value=\"48\"")) << c.Query;
        }
    }
}

TEST(DesignerPageTest, WhatTheQueryHoldsIsEscapedWhereverItLands)
{
    // An element of its own, and an attribute that leaves its quotes.
    const std::string element = "%22%3E%3Cscript%3Ealert(1)%3C%2Fscript%3E";
    const std::string attribute = "%22+autofocus+onfocus%3D%22alert(2)";
    // Each string is placed as a value, as a parameter name, and as lang, zoom and on. Decoded,
    // one would open a script element and the other would leave its attribute's quotes, so no raw
    // "<script>" or `onfocus="` may appear.
    for (const std::string& sent : {element, attribute}) {
        const std::string html =
            Page("fore=" + sent + "&key=" + sent + "&" + sent + "=1&lang=" + sent + "&zoom=" + sent + "&on=" + sent);
        EXPECT_FALSE(Has(html, "<script>")) << sent;
        EXPECT_FALSE(Has(html, "onfocus=\"")) << sent;
        EXPECT_TRUE(Has(Tag(html, "fore"), "value=\"" + HtmlEscaped(*DecodeQueryText(sent)) + "\"")) << sent;
        // An unrecognised `on` value falls back to the "on-back" stage class.
        EXPECT_TRUE(Has(html, "class=\"stage on-back\"")) << sent;
    }
}

TEST(DesignerPageTest, TheLanguageComesFromTheHeaderOrTheSwitch)
{
    const struct {
        std::string Query;
        std::string AcceptLanguage;
        std::string Lang;
        std::string SizeLabel;
        std::string RingLabel;
        std::string Other; // the switch's link
    } cases[] = {
        {"", "ja,en;q=0.8", "ja", "サイズ：", "円（全周）", "/?lang=en"},
        {"size=64", "en-US", "en", "Size:", "Ring", "/?lang=ja&amp;size=64"},
        {"lang=ja&size=64", "en-US", "ja", "サイズ：", "円（全周）", "/?lang=en&amp;size=64"},
        {"lang=en", "", "en", "Size:", "Ring", "/?lang=ja"},
    };
    // A header that prefers ja gives Japanese, and lang= in the query overrides the header. The
    // switch link leads with the other language and keeps the remaining parameters.
    for (const auto& c : cases) {
        const std::string html = Page(c.Query, c.AcceptLanguage);
        EXPECT_TRUE(Has(html, "<html lang=\"" + c.Lang + "\">")) << c.Query;
        EXPECT_TRUE(Has(html, "<label for=\"size\">" + c.SizeLabel + "</label>")) << c.Query;
        EXPECT_TRUE(Has(html, "<span>" + c.RingLabel + "</span>")) << c.Query;
        EXPECT_TRUE(Has(Tag(html, "other-language"), "href=\"" + c.Other + "\"")) << c.Query;
    }
}

TEST(DesignerPageTest, QueryStringsAreWrittenAsFormsWriteThem)
{
    // A space becomes '+', and '#', '&', '=' and '~' are percent-encoded, while '*', '-', '.' and
    // '_' stay as they are. The UTF-8 bytes of 円 are encoded one by one, and an empty list gives
    // "".
    EXPECT_EQ(QueryString({{"fore", "#ff8000"}, {"a b", "x&y=z"}, {"name", "円*-._~"}}),
              "fore=%23ff8000&a+b=x%26y%3Dz&name=%E5%86%86*-._%7E");
    EXPECT_EQ(QueryString({}), "");
}

// Header returns the first header whose name matches exactly, or "" when there is none.
struct TAnswer {
    unsigned Status = 0;
    std::string Header(const std::string& name) const
    {
        for (const auto& [key, value] : Response.Headers)
            if (key == name)
                return value;
        return "";
    }
    THttpResponse Response;
};

// Every call builds fresh routes and sends a GET whose Accept-Language is ja. The answer is read
// as soon as Dispatch returns, so the test needs the callback to have run by then.
TAnswer Get(const std::string& path, const std::string& query = "")
{
    THttpRoutes routes;
    AddDesignerPageRoutes(routes, MaxSize);
    TAnswer answer;
    routes.Dispatch({"GET", path, query, {{"Accept-Language", "ja"}}}, [&answer](THttpResponse response) {
        answer.Status = response.Status;
        answer.Response = std::move(response);
    });
    return answer;
}

TEST(DesignerPageTest, TheServerSendsThePageAndItsFilesWithTheirTypes)
{
    const TAnswer page = Get("/", "size=48");
    EXPECT_EQ(page.Status, 200u);
    EXPECT_EQ(page.Header("Content-Type"), "text/html; charset=utf-8");
    // Vary names Accept-Language because the page's language depends on that header.
    EXPECT_EQ(page.Header("Vary"), "Accept-Language");
    EXPECT_TRUE(Has(page.Header("Content-Security-Policy"), "script-src 'self'"));
    EXPECT_TRUE(Has(*page.Response.Body, "<html lang=\"ja\">"));
    EXPECT_TRUE(Has(*page.Response.Body, "<script src=\"/page/designer.js\" defer></script>"));

    const struct {
        std::string Path;
        unsigned Status;
        std::string ContentType;
    } files[] = {
        {"/page/designer.css", 200, "text/css; charset=utf-8"},
        {"/page/designer.js", 200, "text/javascript; charset=utf-8"},
        {"/page/designer.html", 404, ""},
        {"/page/texts-en.json", 404, ""},
        {"/page/../page/designer.js", 404, ""},
    };
    // Only the stylesheet and the script are served. The HTML template, the texts file and a path
    // with ".." must all give 404.
    for (const auto& file : files) {
        const TAnswer answer = Get(file.Path);
        EXPECT_EQ(answer.Status, file.Status) << file.Path;
        if (file.Status == 200) {
            EXPECT_EQ(answer.Header("Content-Type"), file.ContentType) << file.Path;
            // The body must equal the bytes FindPageFile holds for that path, and the size check
            // below guards against an empty or stub file.
            EXPECT_EQ(*answer.Response.Body, FindPageFile(file.Path)->Bytes) << file.Path;
            EXPECT_GT(answer.Response.Body->size(), 1000u) << file.Path;
        }
    }
}

} // namespace
} // namespace spinnaroo
