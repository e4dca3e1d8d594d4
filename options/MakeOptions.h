#pragma once
// What `spinnaroo-cli make` (and gallery), or a spinner's URL, asks for.
#include "designer/NamedColours.h"
#include "designer/Settings.h"
#include "designer/SettingsDesigner.h"
#include "formats/OutputFormat.h"
#include "formats/VectorOptions.h"

#include <map>
#include <optional>
#include <string>

namespace spinnaroo {

// The output name that stands for standard output.
inline constexpr const char* StandardOutputName = "-";
// The colours make draws without --fore and --back, as the window does.
inline constexpr const char* DefaultForeName = NamedColourName(DefaultSettings.Fore);
inline constexpr const char* DefaultBackName = NamedColourName(DefaultSettings.Back);
static_assert(DefaultForeName && DefaultBackName, "the default colours are colour box colours");

struct TMakeOptions {
    // Options not given keep the window's defaults.
    TOrvoGifSettings Settings = DefaultSettings;
    // A fixed transparent key colour; without one it is drawn at random.
    std::optional<TColor> Key;
    // --fore currentColor and --label: for SVG and HTML only.
    TVectorOptions Vector;
    std::string Output = "default.gif";
    std::optional<TOutputFormat> RequestedFormat; // --format
    TOutputFormat Format = ofGif;                 // what is written, settled from both
    std::optional<int> WebpEffort;                // --effort, for WebP only
    std::optional<int> SpriteScale;               // --scale, for sprite sheets only
    // The values as typed, by option name as on the command line ("--fore"),
    // for messages; only the options given are here.
    std::map<std::string, std::string> Typed;
};

// The settings to draw with their key colour: the fixed one, else one drawn at
// random, so that only a fixed key makes the same options give the same bytes.
inline TOrvoGifSettings KeyedSettings(const TMakeOptions& options)
{
    TOrvoGifSettings settings = options.Settings;
    settings.TranCol = options.Key ? *options.Key : RandomKeyColour(settings);
    return settings;
}

} // namespace spinnaroo
