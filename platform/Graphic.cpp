#include "platform/Graphic.h"

#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace spinnaroo {

void TPersistent::Assign(TPersistent* source)
{
    if (source != nullptr)
        source->AssignTo(this);
    else
        RaiseAssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest)
{
    if (dest != nullptr)
        dest->RaiseAssignError(this);
    throw EConvertError("Cannot assign a " + ClassName() + " to a nil");
}

void TPersistent::RaiseAssignError(const TPersistent* source) const
{
    const std::string sourceName = source != nullptr ? source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

bool TGraphic::Equals(TGraphic* graphic)
{
    if (graphic == this)
        return true;
    if (graphic == nullptr || graphic->ClassName() != ClassName() || Empty() != graphic->Empty())
        return false;
    if (Empty())
        return true;
    TMemoryStream mine;
    TMemoryStream theirs;
    SaveToStream(mine);
    graphic->SaveToStream(theirs);
    return mine.Bytes() == theirs.Bytes();
}

void TGraphic::SetTransparent(bool value)
{
    if (value != FTransparent) {
        FTransparent = value;
        Changed();
    }
}

void TGraphic::LoadFromClipboardFormat(TClipboardFormat, HGLOBAL, HPALETTE)
{
    throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::SaveToClipboardFormat(TClipboardFormat&, HGLOBAL&, HPALETTE&)
{
    throw EInvalidGraphic("Unsupported clipboard format");
}

void TGraphic::LoadFromFile(const std::string& fileName)
{
    TFileStream stream(fileName, fmOpenRead);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName)
{
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path temporary =
        folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter++));
    // An existing file keeps its access rights.
    struct stat existing {};
    const bool replacing = ::stat(fileName.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        throw EFOpenError("Cannot create file \"" + fileName + "\". Is a directory");
    try {
        {
            TFileStream stream(temporary.string(), fmCreate);
            if (replacing)
                ::chmod(temporary.c_str(), existing.st_mode & 07777);
            SaveToStream(stream);
            stream.Flush();
        }
        if (std::rename(temporary.c_str(), fileName.c_str()) != 0)
            throw EFOpenError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
    } catch (const EFOpenError& error) {
        ::unlink(temporary.c_str());
        // Report the name the user asked for, not the temporary one.
        const std::string text = error.Message();
        const std::string prefix = "Cannot create file \"" + temporary.string() + "\".";
        if (text.rfind(prefix, 0) == 0)
            throw EFOpenError("Cannot create file \"" + fileName + "\"." + text.substr(prefix.size()));
        throw;
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void TGraphic::SetModified(bool value)
{
    if (value)
        Changed();
    else
        FModified = false;
}

void TGraphic::Changed()
{
    FModified = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::Progress(TProgressStage stage, int percent, bool redrawNow, const TRect& rect,
                        const std::string& message)
{
    if (OnProgress)
        OnProgress(this, stage, percent, redrawNow, rect, message);
}

} // namespace spinnaroo
