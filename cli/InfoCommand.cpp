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

// The image with empty lists of comment lines and of frames.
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
        {"comment", TJson::array()},
        {"corrupted", gif.Damaged()},
        {"damage", StreamDamage(image)},
        {"frames", TJson::array()},
    };
}

// Comments are bytes from the file; bytes that are not UTF-8 must not break the JSON.
std::string Dumped(const TJson& json) { return json.dump(2, ' ', false, TJson::error_handler_t::replace); }

// Writes the items of a list that sits one level deep in the document, as
// dumping the whole document lays them out; the "[" is the caller's.
class TListWriter {
public:
    explicit TListWriter(std::ostream& out) : FOut(out) {}

    // One item's JSON, each of its lines indented by four more spaces.
    void Item(const std::string& json)
    {
        const std::string indent = "    ";
        std::string text = (FEmpty ? "\n" : ",\n") + indent;
        for (const char c : json) {
            text += c;
            if (c == '\n')
                text += indent;
        }
        FOut << text;
        FEmpty = false;
    }
    // Closes the list: its "]" on a line of its own after items.
    void End() { FOut << (FEmpty ? "]" : "\n  ]"); }

private:
    std::ostream& FOut;
    bool FEmpty = true;
};

// The JSON of the whole image, as dumping one document with every comment
// line and every frame in it writes it, with the lines and the frames written
// as they come: a file of millions of comment lines or frames is never
// described whole in memory.
void WriteImage(TCheckedGif& gif, std::ostream& out)
{
    const std::string head = Dumped(DescribeImage(gif));
    // Both lists are empty in the head: "[]". The comment's is the only one
    // at that key; the frames' ends the document, "[]\n}".
    const std::string commentKey = "\n  \"comment\": [";
    const size_t commentList = head.find(commentKey) + commentKey.size();
    const size_t frameList = head.size() - std::string_view("]\n}").size();
    out << std::string_view(head).substr(0, commentList);
    TListWriter lines(out);
    for (const std::string_view line : gif.Image().Comment())
        lines.Item(Dumped(TJson(std::string(line))));
    lines.End();
    const size_t afterComment = commentList + 1;
    out << std::string_view(head).substr(afterComment, frameList - afterComment);
    TListWriter frames(out);
    gif.ForEachFrame([&](TGIFFrame& frame, int index) { frames.Item(Dumped(DescribeFrame(frame, gif.Frame(index)))); });
    frames.End();
    out << "\n}\n";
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
