#include "options/ArgumentValues.h"
#include "cli/Commands.h"
#include "cli/GifDamageText.h"
#include "cli/GifLoading.h"
#include "cli/Console.h"

#include "platform/Exceptions.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace spinnaroo {

namespace {

using TJson = nlohmann::ordered_json;

TJson ColourOrNull(TColor color)
{
    return color == clNone ? TJson(nullptr) : TJson(FormatColour(color));
}

TJson FrameDamageKeys(const TFrameCheck& check)
{
    TJson keys = TJson::array();
    for (const TDamageWords& words : FrameDamageWords(check.Damage))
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

TJson DescribeFrame(TGIFFrame& frame, const TFrameCheck& check)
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
        {"corrupted", check.Damaged()},
        {"damage", FrameDamageKeys(check)},
    };
}

// The image with an empty list of frames.
TJson DescribeImage(TCheckedGif& gif)
{
    TGIFImage& image = gif.Image();
    return {
        {"version", image.Version() == gv87a ? "GIF87a" : "GIF89a"},
        {"width", gif.Screen().X},
        {"height", gif.Screen().Y},
        {"background", ColourOrNull(image.BackgroundColor())},
        {"looping", image.Looping()},
        {"repeat_count", image.RepeatCount()},
        {"comment", image.Comment().Lines()},
        {"corrupted", gif.Damaged()},
        {"damage", StreamDamage(image)},
        {"frames", TJson::array()},
    };
}

// Comments are bytes from the file; bytes that are not UTF-8 must not break the JSON.
std::string Dumped(const TJson& json) { return json.dump(2, ' ', false, TJson::error_handler_t::replace); }

// The JSON of the whole image, as dumping one document with every frame in
// it writes it, with the frames written as they are read: a file of many
// frames is never described whole in memory.
void WriteImage(TCheckedGif& gif, std::ostream& out)
{
    const std::string head = Dumped(DescribeImage(gif));
    if (gif.FrameCount() == 0) {
        out << head << '\n';
        return;
    }
    // The document ends with the empty list: "[]\n}".
    constexpr size_t emptyListTail = 3;
    out << std::string_view(head).substr(0, head.size() - emptyListTail);
    // A frame sits two levels deep: each of its lines indented by four more spaces.
    const std::string frameIndent = "    ";
    gif.ForEachFrame([&](TGIFFrame& frame, int index) {
        std::string text = (index == 0 ? "\n" : ",\n") + frameIndent;
        for (const char c : Dumped(DescribeFrame(frame, gif.Frame(index)))) {
            text += c;
            if (c == '\n')
                text += frameIndent;
        }
        out << text;
    });
    out << "\n  ]\n}\n";
}

} // namespace

void RunInfo(const std::string& fileName, std::ostream& out)
{
    TCheckedGif gif(fileName);
    WriteImage(gif, out);
    out.flush();
    if (!out)
        throw EWriteError("Cannot write to standard output");
    gif.WarnOfDamage();
    if (gif.FrameCount() == 0)
        TConsole::Warning(InputTitle(fileName) + ": the file holds no frame");
}

} // namespace spinnaroo
