#include "cli/Commands.h"
#include "cli/GifLoading.h"
#include "cli/OutputFolder.h"
#include "cli/ProgressBar.h"

#include "platform/Exceptions.h"
#include "platform/FileSaving.h"

#include <cstdio>
#include <filesystem>

namespace spinnaroo {

namespace {

std::string FrameName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.bmp", index);
    return name;
}

} // namespace

void RunFrames(const std::string& fileName, const std::string& dir, const TConsole& console)
{
    std::unique_ptr<TGIFImage> image;
    {
        TProgressBar progress(console.ShowsProgress(), "decoding frames");
        // Every frame is decoded before the first file is written.
        image = LoadDecodedGif(fileName, [&progress](int done, int total) { progress.Update(done, total); });
        CreateFolder(dir);
        for (int index = 0; index < image->Count(); ++index) {
            progress.Update(index, image->Count(), "writing frames");
            image->Frames(index)->Bitmap().SaveToFile((std::filesystem::path(dir) / FrameName(index)).string());
        }
        // New files are not synced one by one: the folder is, once.
        SyncFolder(dir);
    }
    WarnOfDamagedFrames(*image, fileName, [](int index) {
        return FrameName(index) + " holds what could be decoded, the rest in the frame's first colour";
    });
}

} // namespace spinnaroo
