/*
 * Runs the frames command. It reads and checks every frame of the GIF, refuses or clears earlier
 * frame files, writes each decoded frame as PNG or BMP, and reports damage at the end. Because all
 * the checks come first, a GIF with no frames or too many pixels writes nothing and creates no
 * folder.
 */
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

void CheckOutputSize(const TCheckedGif& gif, const std::string& fileName)
{
    // Rethrows the pixel-limit error as a graphic error prefixed with the file name, so the
    // message names the GIF.
    try {
        CheckWrittenPixels(gif.TotalPixels());
    } catch (const Exception& error) {
        throw EInvalidGraphic(fileName + ": " + error.Message());
    }
}

// What the frame file of damaged frame `frame` holds.
std::string DamagedFrameFile(const TFrameCheck& frame, const std::string& name, TFrameFileFormat format)
{
    // A frame with no pixels missing is written as decoded. Otherwise the pixels its data lacks
    // are transparent in a PNG, and in a BMP they take the transparent or the first palette
    // colour.
    if (!(frame.Damage & fdPixelsMissing))
        return name + " holds it as decoded";
    const char* rest = format == ffPng        ? "transparent"
                       : frame.Transparent ? "in its transparent colour"
                                           : "in its first colour";
    return name + " holds the pixels its data gives, the rest " + rest;
}

} // namespace

void RunFrames(const std::string& fileName, const std::string& dir, TFrameFileFormat format,
               TEarlierFrames earlier, const TConsole& console)
{
    // Refusal comes before the GIF is read, so a folder already holding frames fails before any
    // decoding.
    if (earlier == efRefuse)
        RefuseEarlierFrames(dir);
    std::unique_ptr<TCheckedGif> gif;
    {
        TProgressBar progress(console.ShowsProgress(), "checking frames");
        // Every frame is checked before the first file is written, then
        // decoded again, one at a time, as it is written.
        gif = std::make_unique<TCheckedGif>(fileName,
                                            [&progress](int done, int total) { progress.Update(done, total); });
        if (gif->FrameCount() == 0) {
            // Damage found while checking is still reported before the error is raised.
            gif->WarnOfDamage();
            throw EInvalidGraphic(InputTitle(fileName) + ": no frame to write");
        }
        CheckOutputSize(*gif, fileName);
        CreateFolder(dir);
        // Removal waits until every check has passed, so a GIF that fails leaves the earlier files
        // in place.
        if (earlier == efRemove)
            RemoveEarlierFrames(dir);
        gif->ForEachFrame([&](TGIFFrame& frame, int index) {
            // `index` counts the frames already written, so the bar stands at the frame about to
            // be written.
            progress.Update(index, gif->FrameCount(), "writing frames");
            const std::string name = (std::filesystem::path(dir) / FrameFileName(index, format)).string();
            if (format == ffPng) {
                SaveFramePng(frame, name);
            } else {
                WriteFileSafely(name, [&frame](TStream& file) { frame.SaveBitmapToStream(file); });
            }
        });
        // New files are not synced one by one: the folder is, once.
        SyncFolder(dir);
    }
    // Runs after the block that owns the progress bar has ended. Each damaged frame is described
    // by the name of the file it went to.
    gif->WarnOfDamage([&gif, format](int index) {
        return DamagedFrameFile(gif->Frame(index), FrameFileName(index, format), format);
    });
}

} // namespace spinnaroo
