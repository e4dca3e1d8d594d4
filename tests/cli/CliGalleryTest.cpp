// gallery: a page that shows every file it made, and loads in a browser
// opened from disk.
#include "CliProcess.h"

#include "cli/GallerySwatches.h"
#include "designer/Patterns.h"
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

// The byte count beside the link to `name`, digits grouped with commas.
uintmax_t SizeShownFor(const std::string& html, const std::string& name)
{
    std::smatch caption;
    if (!std::regex_search(html, caption, std::regex("<code>" + name + "</code></a>, ([0-9,]+) bytes")))
        return 0;
    std::string digits = caption[1];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    return std::stoull(digits);
}

// The background of a class in the page's style, "#rrggbb".
TColor Background(const std::string& html, const std::string& name)
{
    std::smatch rule;
    if (!std::regex_search(html, rule, std::regex("\\." + name + "\\{background:#([0-9a-f]{6})\\}")))
        return clNone;
    const unsigned long rgb = std::stoul(rule[1].str(), nullptr, 16);
    return RGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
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
    for (const std::string& name : files) {
        const std::string extension = fs::path(name).extension().string();
        const std::string text = ReadText(folder / name);
        if (extension == ".html") {
            // Shown inline on the three backgrounds, its text in a box to copy from.
            EXPECT_NE(html.find("<div class=\"back page\">" + text + "</div>"), std::string::npos) << name;
            EXPECT_NE(html.find(">" + HtmlEscaped(text) + "</textarea><button type=\"button\" class=\"copy\">"),
                      std::string::npos)
                << name;
            shown.insert(name);
        } else if (extension == ".css") {
            // A sprite sheet: its CSS linked, the element it animates on the three backgrounds.
            const std::string element = text.substr(text.find("<div"), text.find("</div>") + 6 - text.find("<div"));
            EXPECT_NE(html.find("<link rel=\"stylesheet\" href=\"" + name + "\">"), std::string::npos) << name;
            EXPECT_NE(html.find("<div class=\"back dark\">" + element + "</div>"), std::string::npos) << name;
            shown.insert(name);
        } else if (html.find("<a href=\"" + name + "\">") != std::string::npos && shown.count(name) == 0) {
            // A Lottie file, which needs a player (the page shows a still of it), and a
            // sprite sheet's PNG: linked.
            EXPECT_TRUE(extension == ".json" || name.find("-sprite.png") != std::string::npos) << name;
            shown.insert(name);
        }
        // The command that makes it, as text to select and copy; a Lottie file's
        // still is a picture for the page only.
        if (name.find("-sprite.png") == std::string::npos && name.find("-first.png") == std::string::npos) {
            EXPECT_NE(html.find(" -o " + name + "</code><button type=\"button\" class=\"copy\">Copy</button>"),
                      std::string::npos)
                << name;
        }
    }
    EXPECT_EQ(shown, files);
    for (const TPatternKind& pattern : PatternKinds())
        for (const char* variant : {"exact", "smooth"})
            for (const char* extension : {".gif", ".png", ".webp", ".svg", ".html", ".json", "-first.png", "-sprite.css", "-sprite.png"})
                EXPECT_EQ(files.count(std::string(pattern.Name) + "-" + variant + extension), 1u)
                    << pattern.Name << "-" << variant << extension;

    // Each file with its size; the GIFs as asked (the browser below loads them all).
    for (const std::string& name : files) {
        if (name.ends_with("-first.png"))
            continue;
        EXPECT_EQ(SizeShownFor(html, name), fs::file_size(folder / name)) << name;
        if (fs::path(name).extension() != ".gif")
            continue;
        TGIFImage image;
        image.LoadFromFile((folder / name).string());
        // The motions that are not rotations keep their 12 frames whatever the step.
        const bool motion = name.starts_with("bounce") || name.starts_with("pulse") || name.starts_with("bars") ||
                            name.starts_with("grow-arc");
        EXPECT_EQ(image.Count(), motion ? 12 : 8) << name;
        EXPECT_EQ(image.Width(), 24) << name;
        EXPECT_EQ(image.Frames(0)->AnimateInterval(), 120) << name;
    }
    EXPECT_NE(html.find("make --size 24 --msec 120 --deg 45 --fore &#39;#c00&#39; --back Navy</code>"), std::string::npos) << html;

    // Exact and smooth in two rows of seven formats, named as people write them.
    EXPECT_NE(html.find("grid-template-columns:max-content repeat(7,"), std::string::npos);
    // Each row: its variant, then the cards up to the next row or the pattern's end.
    std::vector<std::string> rows;
    const std::string rowStart = "<div class=\"variant\">";
    for (size_t at = html.find(rowStart); at != std::string::npos;) {
        const size_t next = html.find(rowStart, at + 1);
        const std::string row = html.substr(at, std::min(next, html.find("</section>", at)) - at);
        size_t cards = 0;
        for (size_t card = row.find("<figure>"); card != std::string::npos; card = row.find("<figure>", card + 1))
            ++cards;
        EXPECT_EQ(cards, 7u) << row.substr(0, 80);
        rows.push_back(row.substr(rowStart.size(), row.find('<', rowStart.size()) - rowStart.size()));
        at = next;
    }
    ASSERT_EQ(rows.size(), 2 * PatternKinds().size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], i % 2 == 0 ? "exact" : "smooth") << i;
    for (const char* format : {"GIF", "APNG", "WebP", "SVG", "HTML", "Lottie", "Sprite sheet"})
        EXPECT_NE(html.find(std::string("<span class=\"kind\">") + format + "</span>"), std::string::npos) << format;

    // On the page colour, and on a light and a dark page that #c00 stands out from.
    EXPECT_EQ(Background(html, "page"), clNavy);
    for (const char* swatch : {"light", "dark"})
        EXPECT_GE(ContrastRatio(RGB(0xcc, 0, 0), Background(html, swatch)), MinSwatchContrast) << swatch;

    // Opened from disk: nothing from elsewhere, and no script but the one that copies.
    EXPECT_EQ(html.find("//"), std::string::npos);
    EXPECT_EQ(html.find("<script src"), std::string::npos);
    EXPECT_EQ(html.find("<script", html.find("<script") + 1), std::string::npos);

    const size_t images = 3 * ImageSources(html).size();
    const std::string all = std::to_string(images);
    EXPECT_EQ(LoadInChromium(CheckedCopy(folder, "check.html", html), Path("profile")), "loaded " + all + " of " + all);
    // The check sees an image that does not load.
    EXPECT_EQ(LoadInChromium(CheckedCopy(folder, "broken.html", html, "ring-exact.gif"), Path("profile")),
              "loaded " + std::to_string(images - 1) + " of " + all);
}

// A black spinner shows on both the light and the dark page.
TEST_F(CliTest, GalleryOfABlackSpinnerHasADarkPageItShowsOn)
{
    ASSERT_EQ(Run({"gallery", "black", "--size", "8"}).Status, 0);
    const std::string html = ReadText(Path("black") / "index.html");
    EXPECT_EQ(Background(html, "page"), clWhite);
    for (const char* swatch : {"light", "dark"})
        EXPECT_GE(ContrastRatio(clBlack, Background(html, swatch)), MinSwatchContrast) << swatch;
    EXPECT_NE(Background(html, "light"), clWhite);
}

} // namespace
} // namespace spinnaroo::test
