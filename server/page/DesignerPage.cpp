/*
 * Builds the designer page's HTML from a page request. It splits the query into page parameters
 * and spinner parameters, picks the language, and reads the spinner parameters with the API's own
 * reader. It then fills a mustache data tree with each control's state, the pattern thumbnails,
 * the file rows and a preview URL. When the API refuses the design, the controls show only the
 * parameters that still read, the refusal's text becomes the error, and no preview or file URLs
 * are given. Texts come from per-language JSON parsed once, and values are escaped with
 * HtmlEscaped during rendering.
 */
#include "server/page/DesignerPage.h"

#include "designer/NamedColours.h"
#include "designer/Patterns.h"
#include "options/ArgumentValues.h"
#include "options/SpinnerOptions.h"
#include "platform/Exceptions.h"
#include "platform/HtmlText.h"
#include "platform/Types.h"
#include "server/SpinnerQuery.h"
#include "server/page/PageFiles.h"
#include "server/page/PageLanguage.h"
#include "server/page/PageQuery.h"

#include <kainjow/mustache.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <variant>

namespace spinnaroo {

namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;

// Width and height of the pattern thumbnails.
constexpr int ThumbnailSize = 40;
// Parameters that change what file a spinner is saved as, not how it looks.
constexpr std::string_view NotForThumbnails[] = {"pattern", "size", "optimize", "key"};
// What a checked box sends.
constexpr const char* FlagValue = "1";

// One option of a choice group: the value sent in the query, and a text key for its label.
struct TChoice {
    const char* Value;
    const char* TextKey; // a key of the texts, or nullptr to show the value as a zoom factor
};

// Zooms without a text key are labelled as their value followed by "×", so "2" shows as "2×".
constexpr TChoice Zooms[] = {{"1", "actualSize"}, {"2", nullptr}, {"4", nullptr}};
// The page the preview stands on; the first is the default, as in the window.
constexpr TChoice Backgrounds[] = {
    {"back", "onBack"}, {"light", "onLight"}, {"dark", "onDark"}, {"checker", "onChecker"}};
constexpr TChoice CapChoices[] = {{"flat", "capsFlat"}, {"round", "capsRound"}};

// Whether the files table offers a format as an image (previewed, copied as
// an <img> tag); the others are HTML to paste into a page or a file for other
// players.
bool IsImageFormat(TOutputFormat format)
{
    // Keeps only formats web pages can show, minus the HTML snippet and the sprite sheet.
    return ShownByWebPages(format) && format != ofHtml && format != ofSprite;
}

// A decimal as a number field shows it: "0.25", "4".
std::string DecimalText(double value)
{
    // The stream's default formatting drops trailing zeros, so 0.25 gives "0.25" and 4.0 gives
    // "4".
    std::ostringstream text;
    text << value;
    return text.str();
}

// The text every control shows when the query does not set it; the script
// leaves values equal to these out of the URLs it makes, and so does the page.
const std::map<std::string, std::string, std::less<>>& DefaultTexts()
{
    // Built on the first call and kept for the process; std::less<> lets string_view names be
    // looked up without making a string.
    static const std::map<std::string, std::string, std::less<>> defaults{
        {"pattern", PatternOf(DefaultSettings.Pattern).Name},
        {"size", std::to_string(DefaultSettings.Size)},
        {"msec", std::to_string(DefaultSettings.MSec)},
        {"deg", std::to_string(DefaultSettings.Deg)},
        {"frames", std::to_string(DefaultSettings.Frames)},
        {"thickness", DecimalText(DefaultSettings.Thickness)},
        {"caps", CapChoices[0].Value},
        {"fore", DefaultForeName},
        {"back", DefaultBackName},
    };
    return defaults;
}

const std::string& DefaultText(std::string_view name)
{
    // Precondition: name is a key of DefaultTexts, because the result of find is dereferenced
    // directly.
    return DefaultTexts().find(name)->second;
}

// The comparison is textual, so a value that means the default but is written differently stays in
// the URL.
TQueryPairs WithoutDefaults(const TQueryPairs& parameters)
{
    TQueryPairs shorter;
    for (const auto& parameter : parameters) {
        const auto found = DefaultTexts().find(parameter.first);
        if (found == DefaultTexts().end() || found->second != parameter.second)
            shorter.push_back(parameter);
    }
    return shorter;
}

// The first value the query gives `name`, or `otherwise`.
std::string Given(const TQueryPairs& query, std::string_view name, const std::string& otherwise)
{
    for (const auto& [given, value] : query)
        if (given == name)
            return value;
    return otherwise;
}

// The value of a page parameter when it is one of `allowed`, else the first of them.
std::string PageChoice(const TQueryPairs& page, std::string_view name, const std::vector<std::string>& allowed)
{
    // An unknown value falls back to the first allowed one, just like an absent one: zoom=3 gives
    // "1".
    const std::string value = Given(page, name, allowed.front());
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value : allowed.front();
}

std::string ApiUrl(std::string_view extension, const TQueryPairs& parameters)
{
    // No '?' is added when every parameter was dropped, which gives a bare "/v1/spinner.gif".
    const std::string query = QueryString(parameters);
    return "/v1/spinner." + std::string(extension) + (query.empty() ? "" : "?" + query);
}

// Texts of one language, from its JSON file, as template data.
data TemplateData(const nlohmann::json& value)
{
    // Mirrors the JSON: strings become text, arrays become lists, and objects become maps keyed as
    // in the file.
    if (value.is_string())
        return data(value.get<std::string>());
    if (value.is_array()) {
        data list{data::type::list};
        for (const auto& item : value)
            list << TemplateData(item);
        return list;
    }
    data object;
    for (const auto& [key, item] : value.items())
        object.set(key, TemplateData(item));
    return object;
}

const nlohmann::json& Texts(const std::string& language)
{
    // Every language's file is parsed on the first call and kept; at throws std::out_of_range for
    // a language missing from the map.
    static const std::map<std::string, nlohmann::json> texts = [] {
        std::map<std::string, nlohmann::json> all;
        for (std::string_view each : PageLanguages)
            all[std::string(each)] = nlohmann::json::parse(PageTexts(each));
        return all;
    }();
    return texts.at(language);
}

std::string Text(const nlohmann::json& texts, const char* key)
{
    // nlohmann throws when the key is absent or its value is not a string.
    return texts.at(key).get<std::string>();
}

// What the controls show for a design the API refuses: the parameters it
// reads one by one where they also read together, the defaults otherwise.
TQueryPairs ReadableParameters(const TQueryPairs& parameters, int maxSize)
{
    // Each parameter is first tried alone as a GIF query, and the ones that pass are then tried
    // together. If that set still fails (two values each valid alone but refused together),
    // nothing is kept and the controls fall back to defaults.
    TQueryPairs readable;
    for (const auto& parameter : parameters)
        if (std::holds_alternative<TMakeOptions>(ReadSpinnerQuery(QueryString({parameter}), ofGif, maxSize)))
            readable.push_back(parameter);
    if (std::holds_alternative<TMakeOptions>(ReadSpinnerQuery(QueryString(readable), ofGif, maxSize)))
        return readable;
    return {};
}

data NumberField(const TQueryPairs& parameters, const std::string& name, const std::string& min,
                 const std::string& max)
{
    data field;
    // The box shows the query's text as given rather than the parsed value, so a refused size
    // still appears there.
    field.set("value", Given(parameters, name, DefaultText(name)));
    field.set("default", DefaultText(name));
    field.set("min", min);
    field.set("max", max);
    return field;
}

// The element count: empty unless the query gives it, the rotation step then sets it.
data CountField(const TQueryPairs& parameters)
{
    data field;
    field.set("value", Given(parameters, "count", ""));
    field.set("min", std::to_string(MinElementCount));
    field.set("max", std::to_string(MaxElementCount));
    return field;
}

data Patterns(const nlohmann::json& texts, const TMakeOptions& shown, const TQueryPairs& readable)
{
    // Thumbnails share every non-default parameter except those in NotForThumbnails; each one then
    // adds its own pattern and the thumbnail size.
    TQueryPairs shared;
    for (const auto& parameter : WithoutDefaults(readable))
        if (std::find(std::begin(NotForThumbnails), std::end(NotForThumbnails), parameter.first) ==
            std::end(NotForThumbnails))
            shared.push_back(parameter);
    data patterns{data::type::list};
    for (const TPatternKind& kind : PatternKinds()) {
        TQueryPairs thumbnail = shared;
        thumbnail.emplace_back("pattern", kind.Name);
        thumbnail.emplace_back("size", std::to_string(ThumbnailSize));
        data pattern;
        pattern.set("value", kind.Name);
        pattern.set("defaultValue", DefaultText("pattern"));
        // A pattern the texts do not name yet shows its name.
        pattern.set("label", texts.at("patterns").value(kind.Name, kind.Name));
        // The pattern shown is the one the readable design uses, matched by its number.
        pattern.set("checked", shown.Settings.Pattern == kind.Number);
        pattern.set("thumbnail", ApiUrl("gif", thumbnail));
        patterns << pattern;
    }
    return patterns;
}

data Colour(const nlohmann::json& texts, const TQueryPairs& parameters, const std::string& name, TColor shown)
{
    data colour;
    colour.set("name", name);
    colour.set("label", Text(texts, name.c_str()));
    // Any name other than "fore" takes the "pickBack" text.
    colour.set("pick", Text(texts, name == "fore" ? "pickFore" : "pickBack"));
    colour.set("value", Given(parameters, name, DefaultText(name)));
    colour.set("default", DefaultText(name));
    // hex is the colour the shown design uses, which differs from value when the query's colour
    // was not readable.
    colour.set("hex", FormatColour(shown));
    return colour;
}

data ColourNames()
{
    data names{data::type::list};
    for (const TNamedColour& named : NamedColours) {
        data name;
        name.set("name", named.Name);
        name.set("hex", FormatColour(named.Color));
        names << name;
    }
    return names;
}

template <size_t N>
data ChoiceList(const nlohmann::json& texts, const TChoice (&choices)[N], const std::string& chosen, const char* mark)
{
    data list{data::type::list};
    for (const TChoice& choice : choices) {
        data item;
        item.set("value", choice.Value);
        item.set("label", choice.TextKey ? Text(texts, choice.TextKey) : std::string(choice.Value) + "×");
        // Every item repeats the first choice's value as the group's default.
        item.set("defaultValue", choices[0].Value);
        // mark is the flag name the template reads for the chosen item; callers pass "checked" or
        // "selected".
        item.set(mark, chosen == choice.Value);
        list << item;
    }
    return list;
}

template <size_t N>
std::vector<std::string> ChoiceValues(const TChoice (&choices)[N])
{
    std::vector<std::string> values;
    for (const TChoice& choice : choices)
        values.emplace_back(choice.Value);
    return values;
}

data Degrees(int shown)
{
    data degrees{data::type::list};
    // Only RotationSteps are offered, so a shown angle outside them leaves no item selected.
    for (int deg : RotationSteps) {
        data item;
        item.set("value", std::to_string(deg));
        item.set("selected", deg == shown);
        degrees << item;
    }
    return degrees;
}

// A row per format: `drawn` is the query of the design's files, or null when
// the API refuses the design.
data Formats(const TMakeOptions& shown, const TQueryPairs* drawn, const std::string& view)
{
    // The file names follow the shown design, for example "spinner-ring-64" plus the format's
    // extension.
    const std::string baseName = "spinner-" + std::string(PatternOf(shown.Settings.Pattern).Name) +
                                 "-" + std::to_string(shown.Settings.Size);
    data formats{data::type::list};
    for (const TOutputFormat format : OutputFormats) {
        if (!IsServedFormat(format))
            continue;
        const std::string extension(SpinnerPathExtension(format));
        data row;
        row.set("extension", extension);
        row.set("label", OutputFormatTitle(format));
        row.set("image", IsImageFormat(format));
        row.set("snippet", format == ofHtml);
        row.set("viewed", extension == view);
        row.set("fileName", baseName + OutputFormatExtension(format));
        // A refused design has no drawn query, so its rows carry no url.
        if (drawn)
            row.set("url", ApiUrl(extension, *drawn));
        formats << row;
    }
    return formats;
}

data OtherLanguage(const std::string& language, const TPageQuery& query)
{
    // Toggles between the first two entries: any language other than the first switches to the
    // first.
    const std::string other(language == PageLanguages[0] ? PageLanguages[1] : PageLanguages[0]);
    // The language comes first, then the other page parameters in their order, then the spinner
    // parameters, so the link keeps the whole state.
    TQueryPairs switched{{std::string(LanguageParameter), other}};
    for (const auto& parameter : query.Page)
        if (parameter.first != LanguageParameter)
            switched.push_back(parameter);
    switched.insert(switched.end(), query.Spinner.begin(), query.Spinner.end());
    data link;
    link.set("lang", other);
    link.set("url", "/?" + QueryString(switched));
    return link;
}

} // namespace

std::string RenderDesignerPage(const TPageRequest& request)
{
    const TPageQuery query = ReadPageQuery(request.Query);
    // A language given in the query is preferred; otherwise ChoosePageLanguage falls to
    // Accept-Language.
    const std::string language = ChoosePageLanguage(Given(query.Page, LanguageParameter, ""), request.AcceptLanguage);
    const nlohmann::json& texts = Texts(language);

    const auto design = ReadSpinnerQuery(query.SpinnerQuery, ofGif, request.MaxSize);
    const auto* refusal = std::get_if<TQueryRefusal>(&design);
    // On a refusal the controls use the reduced set; otherwise they use the spinner parameters as
    // given.
    const TQueryPairs readable = refusal ? ReadableParameters(query.Spinner, request.MaxSize) : query.Spinner;
    const TMakeOptions shown =
        refusal ? std::get<TMakeOptions>(ReadSpinnerQuery(QueryString(readable), ofGif, request.MaxSize))
                : std::get<TMakeOptions>(design);
    // drawn is the query as given with defaults removed; it drives the preview and file URLs,
    // which are used only for an accepted design.
    const TQueryPairs drawn = WithoutDefaults(query.Spinner);

    std::vector<std::string> views;
    // The view choices are the image formats' extensions in OutputFormats order; the first one is
    // the default view.
    for (const TOutputFormat format : OutputFormats)
        if (IsServedFormat(format) && IsImageFormat(format))
            views.emplace_back(SpinnerPathExtension(format));
    const std::string zoom = PageChoice(query.Page, ZoomParameter, ChoiceValues(Zooms));
    const std::string on = PageChoice(query.Page, BackgroundParameter, ChoiceValues(Backgrounds));
    const std::string view = PageChoice(query.Page, ViewParameter, views);

    data page;
    page.set("lang", language);
    page.set("headerLanguage", LanguageFromAcceptLanguage(request.AcceptLanguage));
    page.set("t", TemplateData(texts));
    page.set("otherLanguage", OtherLanguage(language, query));
    page.set("flagValue", FlagValue);

    page.set("patterns", Patterns(texts, shown, readable));
    page.set("thumbnailSize", std::to_string(ThumbnailSize));
    page.set("size", NumberField(query.Spinner, "size", std::to_string(MinSpinnerSize), std::to_string(request.MaxSize)));
    page.set("msec", NumberField(query.Spinner, "msec", std::to_string(MinSpinnerMSec), std::to_string(MaxSpinnerMSec)));
    page.set("degs", Degrees(shown.Settings.Deg));
    page.set("degDefault", DefaultText("deg"));
    page.set("count", CountField(query.Spinner));
    page.set("frames",
             NumberField(query.Spinner, "frames", std::to_string(MinMotionFrames), std::to_string(MaxMotionFrames)));
    page.set("thickness",
             NumberField(query.Spinner, "thickness", DecimalText(MinThickness), DecimalText(MaxThickness)));
    // Only ckRound shows as the round choice; every other cap kind shows as flat.
    page.set("caps", ChoiceList(texts, CapChoices, CapChoices[shown.Settings.Caps == ckRound ? 1 : 0].Value, "selected"));
    page.set("capsDefault", DefaultText("caps"));
    page.set("reverse", shown.Settings.Reverse);
    data colours{data::type::list};
    colours << Colour(texts, query.Spinner, "fore", shown.Settings.Fore)
            << Colour(texts, query.Spinner, "back", shown.Settings.Back);
    page.set("colours", colours);
    page.set("colourNames", ColourNames());
    data fade;
    fade.set("value", Given(query.Spinner, "fade", ""));
    // With clNone the swatch shows the back colour, while the text field keeps the query's own
    // fade text, which is empty when absent.
    fade.set("hex", FormatColour(shown.Settings.Fade == clNone ? shown.Settings.Back : shown.Settings.Fade));
    page.set("fade", fade);
    // The opaque box is the inverse of Tran.
    page.set("opaque", !shown.Settings.Tran);
    page.set("smooth", shown.Settings.Smooth);
    page.set("optimize", shown.Settings.Optimize);
    page.set("key", Given(query.Spinner, "key", ""));

    page.set("zooms", ChoiceList(texts, Zooms, zoom, "checked"));
    page.set("backgrounds", ChoiceList(texts, Backgrounds, on, "selected"));
    page.set("on", on);
    page.set("onDefault", Backgrounds[0].Value);
    page.set("viewDefault", views.front());
    page.set("backHex", FormatColour(shown.Settings.Back));
    page.set("formats", Formats(shown, refusal ? nullptr : &drawn, view));
    if (refusal) {
        page.set("error", refusal->Reason);
    } else {
        data preview;
        preview.set("url", ApiUrl(view, drawn));
        // The side is the size times the zoom: size 64 at zoom 2 gives 128. PageChoice makes zoom
        // one of "1", "2" or "4", so stoi gets a number.
        const std::string side = std::to_string(shown.Settings.Size * std::stoi(zoom));
        preview.set("width", side);
        preview.set("height", side);
        page.set("preview", preview);
    }

    // The template is parsed on every render, and a broken template throws instead of producing a
    // page.
    mustache html{std::string(PageTemplate())};
    if (!html.is_valid())
        throw Exception("The designer page's template is broken: " + html.error_message());
    // Every value is escaped by HtmlEscaped in place of mustache's own escaping.
    html.set_custom_escape([](const std::string& text) { return HtmlEscaped(text); });
    return html.render(page);
}

} // namespace spinnaroo
