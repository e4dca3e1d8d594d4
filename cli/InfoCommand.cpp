#include "options/ArgumentValues.h"
#include "cli/Commands.h"
#include "cli/GifDamageText.h"
#include "cli/GifLoading.h"
#include "cli/Console.h"

#include "platform/Exceptions.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace spinnaroo {

namespace {

using TJson = nlohmann::ordered_json;

TJson ColourOrNull(TColor color)
{
    return color == clNone ? TJson(nullptr) : TJson(FormatColour(color));
}

TJson FrameDamageKeys(const TGIFFrame& frame)
{
    TJson keys = TJson::array();
    for (const TDamageWords& words : FrameDamageWords(frame.Damage()))
        keys.push_back(words.Key);
    return keys;
}

TJson StreamDamage(const TGIFImage& image)
{
    TJson damage = TJson::array();
    for (const TStreamDamage& found : image.StreamDamage())
        damage.push_back({{"reason", StreamDamageWords(found.Kind).Key},
                          {"offset", found.Offset},
                          {"after_frames", found.FramesRead}});
    return damage;
}

TJson DescribeFrame(TGIFFrame& frame)
{
    return {
        {"left", frame.Origin().X},
        {"top", frame.Origin().Y},
        {"width", frame.Width()},
        {"height", frame.Height()},
        {"interlaced", frame.Interlaced()},
        {"local_colors", frame.LocalColors()},
        {"colors", frame.ColorCount()},
        {"delay_ms", frame.AnimateInterval()},
        {"disposal", static_cast<int>(frame.DisposalMethod())},
        {"transparent", ColourOrNull(frame.TransparentColor())},
        {"corrupted", FrameDamaged(frame)},
        {"damage", FrameDamageKeys(frame)},
    };
}

TJson DescribeImage(TGIFImage& image)
{
    TJson frames = TJson::array();
    for (int index = 0; index < image.Count(); ++index)
        frames.push_back(DescribeFrame(*image.Frames(index)));
    return {
        {"version", image.Version() == gv87a ? "GIF87a" : "GIF89a"},
        {"width", image.ScreenWidth()},
        {"height", image.ScreenHeight()},
        {"background", ColourOrNull(image.BackgroundColor())},
        {"looping", image.Looping()},
        {"repeat_count", image.RepeatCount()},
        {"comment", image.Comment().Lines()},
        {"corrupted", ImageDamaged(image)},
        {"damage", StreamDamage(image)},
        {"frames", std::move(frames)},
    };
}

} // namespace

void RunInfo(const std::string& fileName, std::ostream& out)
{
    const std::unique_ptr<TGIFImage> image = LoadCheckedGif(fileName);
    // Comments are bytes from the file; bytes that are not UTF-8 must not break the JSON.
    out << DescribeImage(*image).dump(2, ' ', false, TJson::error_handler_t::replace) << '\n';
    out.flush();
    if (!out)
        throw EWriteError("Cannot write to standard output");
    WarnOfDamage(*image, fileName);
    if (image->Count() == 0)
        TConsole::Warning(InputTitle(fileName) + ": the file holds no frame");
}

} // namespace spinnaroo
