// gallery: every pattern with the given settings, exact and smooth, in every
// format, and a page that shows them side by side.
#include "cli/Commands.h"
#include "cli/GalleryPage.h"
#include "cli/MakeNotices.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"

#include "designer/Patterns.h"
#include "formats/PngEncoding.h"
#include "formats/SpinnerExport.h"
#include "formats/SpinnerFrames.h"
#include "formats/SpriteWriter.h"
#include "platform/FileSaving.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace spinnaroo {

namespace {

namespace fs = std::filesystem;

// `text` as one shell word.
std::string ShellWord(const std::string& text)
{
    const bool plain = !text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                               "0123456789_-+.,/:=") == std::string::npos;
    if (plain)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The drawing options given, as typed, in the order of make's help.
std::string GivenOptions(const TMakeOptions& options)
{
    std::string given;
    for (const char* option : {"--size", "--msec", "--deg", "--count", "--frames", "--thickness", "--caps", "--fade",
                               "--fore", "--back", "--key"}) {
        const auto typed = options.Typed.find(option);
        if (typed != options.Typed.end())
            given += std::string(" ") + option + " " + ShellWord(typed->second);
    }
    if (options.Settings.Reverse)
        given += " --reverse";
    return options.Settings.Tran ? given : given + " --opaque";
}

struct TVariant {
    bool Smooth;
    const char* Name;
};

constexpr TVariant Variants[] = {{false, "exact"}, {true, "smooth"}};

// "GIF", "APNG", "WebP", "SVG", "HTML", "Lottie", "Sprite sheet"
std::string FormatCaption(TOutputFormat format)
{
    std::string caption = OutputFormatTitle(format);
    caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
    return caption;
}

// How the page shows a file of the format.
TGalleryShow ShowOf(TOutputFormat format)
{
    if (!ShownByWebPages(format))
        return gsLink;
    return format == ofHtml ? gsSnippet : format == ofSprite ? gsSprite : gsImage;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every format, those the page shows first and those it only links last.
std::vector<TOutputFormat> GalleryFormats()
{
    std::vector<TOutputFormat> formats(std::begin(OutputFormats), std::end(OutputFormats));
    std::stable_partition(formats.begin(), formats.end(), ShownByWebPages);
    return formats;
}

// A PNG of the spinner's first frame as the vector formats draw it: smooth.
void WriteFirstFrame(TOrvoGifSettings settings, const std::string& path)
{
    settings.Smooth = true;
    const TRgbaImage first = TSpinnerFrames(settings).Frame(0);
    const std::vector<uint8_t> png = EncodePng(first, ChoosePngLayout(1, [&first](int) { return first; }));
    WriteFileSafely(path, [&png](TStream& stream) {
        stream.WriteBuffer(png.data(), static_cast<int64_t>(png.size()));
    });
}

// Writes one spinner and says what it is.
TGalleryFile MakeFile(const TMakeOptions& options, const std::string& dir, const std::string& pattern,
                      const TVariant& variant)
{
    TGalleryFile file;
    // A sprite sheet's PNG beside its CSS must not take the APNG's name.
    file.Name = pattern + "-" + variant.Name + (options.Format == ofSprite ? "-sprite" : "") +
                OutputFormatExtension(options.Format);
    file.Format = FormatCaption(options.Format);
    file.Variant = variant.Name;
    file.Show = ShowOf(options.Format);
    // The output's extension tells make the format.
    file.Command = "spinnaroo-cli make --pattern " + pattern + GivenOptions(options) +
                   (variant.Smooth ? " --smooth" : "") + " -o " + ShellWord(file.Name);
    const std::string path = (fs::path(dir) / file.Name).string();
    SaveSpinner(KeyedSettings(options), options.Format, path);
    file.Bytes = fs::file_size(path);
    if (file.Show == gsSnippet)
        file.Markup = FileText(path);
    if (file.Show == gsLink) {
        file.Still = pattern + "-" + variant.Name + "-first.png";
        WriteFirstFrame(KeyedSettings(options), (fs::path(dir) / file.Still).string());
    }
    if (file.Show == gsSprite) {
        file.Markup = SpriteElementOfCss(FileText(path));
        file.Companion = fs::path(SpriteImageFileName(path)).filename().string();
        file.CompanionBytes = fs::file_size(SpriteImageFileName(path));
    }
    return file;
}

} // namespace

void RunGallery(const TMakeOptions& options, const std::string& dir, const TConsole& console)
{
    TellAboutMake(options, console);
    CreateFolder(dir);
    TGalleryPage page{"spinnaroo-cli make" + GivenOptions(options), options.Settings.Back, options.Settings.Fore,
                      options.Settings.Size, {}};
    const int total = static_cast<int>(PatternKinds().size() * std::size(Variants) * GalleryFormats().size());
    int done = 0;
    {
        TProgressBar progress(console.ShowsProgress(), "making gallery files");
        for (const TPatternKind& kind : PatternKinds()) {
            TGalleryPattern& pattern = page.Patterns.emplace_back(TGalleryPattern{kind.Name, {}});
            for (const TVariant& variant : Variants)
                for (const TOutputFormat format : GalleryFormats()) {
                    TMakeOptions made = options;
                    made.Settings.Pattern = kind.Number;
                    made.Settings.Smooth = variant.Smooth;
                    made.Format = format;
                    pattern.Files.push_back(MakeFile(made, dir, pattern.Name, variant));
                    progress.Update(++done, total);
                }
        }
    }
    const std::string html = GalleryHtml(page);
    WriteFileSafely((fs::path(dir) / "index.html").string(),
                    [&html](TStream& stream) { stream.WriteBuffer(html.data(), static_cast<int64_t>(html.size())); });
    SyncFolder(dir);
}

} // namespace spinnaroo
