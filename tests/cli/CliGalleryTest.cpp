// gallery: a page that shows every file it made, and loads in a browser
// opened from disk.
#include "CliProcess.h"

#include "gif/GifImage.h"
#include "platform/HtmlText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace spinnaroo::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> ImageSources(const std::string& html)
{
    std::set<std::string> sources;
    const std::regex source(R"re(<img src="([^"]+)")re");
    for (auto match = std::sregex_iterator(html.begin(), html.end(), source); match != std::sregex_iterator(); ++match)
        sources.insert((*match)[1]);
    return sources;
}

// The byte count in the caption of the card of `name`, digits grouped with commas.
uintmax_t SizeShownFor(const std::string& html, const std::string& name)
{
    std::smatch caption;
    if (!std::regex_search(html, caption, std::regex("&middot; ([0-9,]+) bytes<br><code>" + name + "</code>")))
        return 0;
    std::string digits = caption[1];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    return std::stoull(digits);
}

// Counts, once the page has loaded, the images a browser decoded at their own size.
const char* LoadCheck = R"js(<script>
window.addEventListener("load", function () {
  var images = document.images, loaded = 0;
  for (var i = 0; i < images.length; ++i)
    if (images[i].complete && images[i].naturalWidth === images[i].width) ++loaded;
  var result = document.createElement("pre");
  result.id = "result";
  result.textContent = "loaded " + loaded + " of " + images.length;
  document.body.appendChild(result);
});
</script>
)js";

// What headless Chromium says of `page`: "loaded N of M".
std::string LoadInChromium(const fs::path& page, const fs::path& profile)
{
    const std::string command = "chromium --headless --no-sandbox --disable-gpu --disable-background-networking "
                                "--no-first-run --user-data-dir='" + profile.string() +
                                "' --virtual-time-budget=10000 --dump-dom 'file://" + page.string() + "' 2>/dev/null";
    std::string dom;
    if (FILE* output = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
            dom.append(buffer, count);
        ::pclose(output);
    }
    std::smatch result;
    return std::regex_search(dom, result, std::regex(R"re(<pre id="result">([^<]*)</pre>)re")) ? result[1].str()
                                                                                            : "no result in: " + dom;
}

// A copy of the page beside it with the check added, optionally with one image gone.
fs::path CheckedCopy(const fs::path& folder, const std::string& name, std::string html, const std::string& missing = {})
{
    html.insert(html.rfind("</body>"), LoadCheck);
    if (!missing.empty())
        html.replace(html.find("src=\"" + missing + "\""), missing.size() + 6, "src=\"gone.gif\"");
    std::ofstream(folder / name, std::ios::binary) << html;
    return folder / name;
}

TEST_F(CliTest, GalleryShowsEveryPatternExactAndSmoothInEveryFormatAndEveryImageLoadsInChromium)
{
    const TCliResult result =
        Run({"gallery", "deep/choose", "--size", "24", "--deg", "45", "--fore", "#c00", "--back", "Navy", "--msec", "120"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    const fs::path folder = Path("deep/choose");
    const std::string html = ReadText(folder / "index.html");

    // Every file made is on the page, and nothing else is.
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "index.html")
            files.insert(entry.path().filename().string());
    std::set<std::string> shown = ImageSources(html);
    for (const std::string& name : files)
        if (fs::path(name).extension() == ".html") {
            // Shown inline on the three backgrounds, its text in a box to copy from.
            const std::string snippet = ReadText(folder / name);
            EXPECT_NE(html.find("<div class=\"back page\">" + snippet + "</div>"), std::string::npos) << name;
            EXPECT_NE(html.find("<textarea readonly rows=\"3\">" + HtmlEscaped(snippet) + "</textarea>"), std::string::npos)
                << name;
            shown.insert(name);
        }
    EXPECT_EQ(shown, files);
    for (const char* pattern : {"spokes", "spokes-half", "dots", "dots-half", "shrinking", "shrinking-half", "arcs",
                                "arcs-half", "ring", "ring-half"})
        for (const char* variant : {"exact", "smooth"})
            for (const char* extension : {".gif", ".png", ".webp", ".svg", ".html"})
                EXPECT_EQ(files.count(std::string(pattern) + "-" + variant + extension), 1u)
                    << pattern << "-" << variant << extension;

    // Each file with its size under it; the GIFs as asked (the browser below loads them all).
    for (const std::string& name : files) {
        EXPECT_EQ(SizeShownFor(html, name), fs::file_size(folder / name)) << name;
        if (fs::path(name).extension() != ".gif")
            continue;
        TGIFImage image;
        image.LoadFromFile((folder / name).string());
        EXPECT_EQ(image.Count(), 8) << name;
        EXPECT_EQ(image.Width(), 24) << name;
        EXPECT_EQ(image.Frames(0)->AnimateInterval(), 120) << name;
    }
    EXPECT_NE(html.find(".page{background:#000080}"), std::string::npos);
    EXPECT_NE(html.find("make --size 24 --msec 120 --deg 45 --fore &#39;#c00&#39; --back Navy</code>"), std::string::npos) << html;

    // Opened from disk: no script, nothing from elsewhere.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("//"), std::string::npos);

    const size_t images = 3 * ImageSources(html).size();
    const std::string all = std::to_string(images);
    EXPECT_EQ(LoadInChromium(CheckedCopy(folder, "check.html", html), Path("profile")), "loaded " + all + " of " + all);
    // The check sees an image that does not load.
    EXPECT_EQ(LoadInChromium(CheckedCopy(folder, "broken.html", html, "ring-exact.gif"), Path("profile")),
              "loaded " + std::to_string(images - 1) + " of " + all);
}

} // namespace
} // namespace spinnaroo::test
