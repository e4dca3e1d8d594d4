// The transparent key colour, drawn afresh for every build or derived from
// the other settings.
#include "designer/SettingsDesigner.h"

#include "designer/DrawnColours.h"

#include <chrono>
#include <cstring>
#include <random>

namespace spinnaroo {

namespace {

// FNV-1a over the settings that shape the frames, so that the same settings
// seed the same key everywhere.
uint64_t SettingsSeed(const TOrvoGifSettings& Settings)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (const uint32_t field : {static_cast<uint32_t>(Settings.Size), static_cast<uint32_t>(Settings.MSec),
                                 static_cast<uint32_t>(Settings.Deg), static_cast<uint32_t>(Settings.Pattern),
                                 Settings.Fore, Settings.Back, static_cast<uint32_t>(Settings.Tran),
                                 static_cast<uint32_t>(Settings.Smooth), static_cast<uint32_t>(Settings.Optimize)})
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (field >> shift) & 0xff;
            hash *= 0x100000001b3u;
        }
    // The design options count only where they are given, so that the
    // seed's settings keep their keys.
    const TOrvoGifSettings seed = DefaultSettings;
    const auto mix = [&hash](uint64_t field) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash ^= (field >> shift) & 0xff;
            hash *= 0x100000001b3u;
        }
    };
    if (Settings.Count != seed.Count || Settings.Thickness != seed.Thickness || Settings.Caps != seed.Caps ||
        Settings.Reverse != seed.Reverse || Settings.Fade != seed.Fade || Settings.Frames != seed.Frames) {
        uint64_t thickness = 0;
        std::memcpy(&thickness, &Settings.Thickness, sizeof thickness);
        for (const uint64_t field : {static_cast<uint64_t>(Settings.Count), thickness,
                                     static_cast<uint64_t>(Settings.Caps), static_cast<uint64_t>(Settings.Reverse),
                                     static_cast<uint64_t>(Settings.Fade), static_cast<uint64_t>(Settings.Frames)})
            mix(field);
    }
    return hash;
}

// Draws the key as the designer does, from a generator seeded by the
// settings or at random.
class TKeyDrawer : public TSettingsDesigner {
public:
    using TSettingsDesigner::TSettingsDesigner;

    TColor Derive()
    {
        ReadSettings();
        std::mt19937_64 generator(SettingsSeed(gs));
        DrawKeyColour([&generator] { return static_cast<uint32_t>(generator() >> 56); });
        return gs.TranCol;
    }

    TColor AtRandom()
    {
        ReadSettings();
        DrawKeyColour();
        return gs.TranCol;
    }
};

} // namespace

TColor DerivedKeyColour(const TOrvoGifSettings& Settings)
{
    return TKeyDrawer(Settings).Derive();
}

TColor RandomKeyColour(const TOrvoGifSettings& Settings)
{
    return TKeyDrawer(Settings).AtRandom();
}

void TSpinnerDesigner::DrawKeyColour()
{
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<uint32_t> channel(0, 255);
    DrawKeyColour([&] { return channel(generator); });
}

void TSpinnerDesigner::DrawKeyColour(const std::function<uint32_t()>& NextChannel)
{
    // A key equal to a drawn colour would punch holes into the spinner.
    const std::vector<TColor> drawn = DrawnColours(gs);
    do {
        const uint32_t red = NextChannel();
        const uint32_t green = NextChannel();
        const uint32_t blue = NextChannel();
        gs.TranCol = red + green * 256 + blue * 65536;
    } while (DrawsColour(drawn, gs.TranCol));
}

} // namespace spinnaroo
