#include "cli/Commands.h"
#include "cli/GifLoading.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"

#include "formats/FramePng.h"
#include "gif/GifLimits.h"
#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

#include <cstdio>
#include <filesystem>

namespace spinnaroo {

namespace {

std::string FrameName(int index, TFrameFileFormat format)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.%s", index, format == ffPng ? "png" : "bmp");
    return name;
}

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

} // namespace

void RunFrames(const std::string& fileName, const std::string& dir, TFrameFileFormat format, const TConsole& console)
{
    std::unique_ptr<TGIFImage> image;
    {
        TProgressBar progress(console.ShowsProgress(), "checking frames");
        // Every frame is checked before the first file is written, then
        // decoded again, one at a time, as it is written.
        image = LoadCheckedGif(fileName, [&progress](int done, int total) { progress.Update(done, total); });
        CheckOutputSize(*image, fileName);
        CreateFolder(dir);
        for (int index = 0; index < image->Count(); ++index) {
            progress.Update(index, image->Count(), "writing frames");
            TGIFFrame& frame = *image->Frames(index);
            const std::string name = (std::filesystem::path(dir) / FrameName(index, format)).string();
            if (format == ffPng) {
                SaveFramePng(frame, name);
            } else {
                WriteFileSafely(name, [&frame](TStream& file) { frame.SaveBitmapToStream(file); });
            }
        }
        // New files are not synced one by one: the folder is, once.
        SyncFolder(dir);
    }
    WarnOfDamagedFrames(*image, fileName, [format](int index) {
        return FrameName(index, format) + " holds what could be decoded, the rest in the frame's first colour";
    });
}

} // namespace spinnaroo
