#include "cli/Commands.h"
#include "cli/FrameFiles.h"
#include "cli/GifLoading.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"

#include "formats/FramePng.h"
#include "gif/GifLimits.h"
#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

#include <filesystem>

namespace spinnaroo {

namespace {

void CheckOutputSize(TGIFImage& image, const std::string& fileName)
{
    int64_t totalPixels = 0;
    for (int i = 0; i < image.Count(); ++i)
        totalPixels += int64_t{image.Frames(i)->Width()} * image.Frames(i)->Height();
    try {
        CheckWrittenPixels(totalPixels);
    } catch (const Exception& error) {
        throw EInvalidGraphic(fileName + ": " + error.Message());
    }
}

// What the frame file of damaged frame `frame` holds.
std::string DamagedFrameFile(const TGIFFrame& frame, const std::string& name, TFrameFileFormat format)
{
    if (!(frame.Damage() & fdPixelsMissing))
        return name + " holds it as decoded";
    const char* rest = format == ffPng                      ? "transparent"
                       : frame.TransparentColor() != clNone ? "in its transparent colour"
                                                            : "in its first colour";
    return name + " holds the pixels its data gives, the rest " + rest;
}

} // namespace

void RunFrames(const std::string& fileName, const std::string& dir, TFrameFileFormat format,
               TEarlierFrames earlier, const TConsole& console)
{
    if (earlier == efRefuse)
        RefuseEarlierFrames(dir);
    std::unique_ptr<TGIFImage> image;
    {
        TProgressBar progress(console.ShowsProgress(), "checking frames");
        // Every frame is checked before the first file is written, then
        // decoded again, one at a time, as it is written.
        image = LoadCheckedGif(fileName, [&progress](int done, int total) { progress.Update(done, total); });
        if (image->Count() == 0) {
            WarnOfDamage(*image, fileName);
            throw EInvalidGraphic(InputTitle(fileName) + ": no frame to write");
        }
        CheckOutputSize(*image, fileName);
        CreateFolder(dir);
        if (earlier == efRemove)
            RemoveEarlierFrames(dir);
        for (int index = 0; index < image->Count(); ++index) {
            progress.Update(index, image->Count(), "writing frames");
            TGIFFrame& frame = *image->Frames(index);
            const std::string name = (std::filesystem::path(dir) / FrameFileName(index, format)).string();
            if (format == ffPng) {
                SaveFramePng(frame, name);
            } else {
                WriteFileSafely(name, [&frame](TStream& file) { frame.SaveBitmapToStream(file); });
            }
        }
        // New files are not synced one by one: the folder is, once.
        SyncFolder(dir);
    }
    WarnOfDamage(*image, fileName, [&image, format](int index) {
        return DamagedFrameFile(*image->Frames(index), FrameFileName(index, format), format);
    });
}

} // namespace spinnaroo
