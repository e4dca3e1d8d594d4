#include "options/ArgumentValues.h"
#include "cli/Commands.h"
#include "cli/GifLoading.h"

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
        {"corrupted", frame.Corrupted()},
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
        {"corrupted", image.Corrupted()},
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
    WarnOfDamagedFrames(*image, fileName,
                        [](int) { return std::string("part of its image data cannot be decoded"); });
}

} // namespace spinnaroo
