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

namespace {

// A device or a pipe is written into, never replaced by a regular file.
bool IsDeviceOrPipe(const struct stat& status)
{
    return !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

std::string CreateError(const std::string& fileName, const std::string& reason)
{
    return "Cannot create file \"" + fileName + "\". " + reason;
}

// Runs `write` on an open file, naming the file when it refuses bytes.
template <typename Write>
void NamingWriteErrors(TFileStream& file, const std::string& fileName, Write write)
{
    try {
        write();
    } catch (const EWriteError& error) {
        const std::string reason = file.LastError().empty() ? error.Message() : file.LastError();
        throw EWriteError("Cannot write file \"" + fileName + "\". " + reason);
    }
}

} // namespace

void TGraphic::SaveToFile(const std::string& fileName)
{
    namespace fs = std::filesystem;
    static std::atomic<unsigned> counter{0};
    // Saving through a link replaces the file it points to, not the link.
    std::error_code ignored;
    const fs::path target =
        fs::is_symlink(fileName, ignored) ? fs::weakly_canonical(fileName, ignored) : fs::path(fileName);

    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        throw EFOpenError(CreateError(fileName, "Is a directory"));
    if (replacing && IsDeviceOrPipe(existing)) {
        // The whole stream is built first, so a failure sends nothing half-made.
        TMemoryStream bytes;
        SaveToStream(bytes);
        TFileStream device(target.string(), fmOpenWrite);
        NamingWriteErrors(device, fileName, [&] { device.WriteBuffer(bytes.Memory(), bytes.Size()); });
        return;
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A hidden name beside the target, so the final rename stays on one file system.
    std::string temporaryName = ".";
    temporaryName += target.filename().string();
    temporaryName += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const fs::path temporary = folder / temporaryName;
    try {
        {
            TFileStream stream(temporary.string(), fmCreate);
            // An existing file keeps its access rights.
            if (replacing)
                ::chmod(temporary.c_str(), existing.st_mode & 07777);
            NamingWriteErrors(stream, fileName, [&] {
                SaveToStream(stream);
                stream.Flush();
            });
        }
        if (std::rename(temporary.c_str(), target.c_str()) != 0)
            throw EFOpenError(CreateError(fileName, std::strerror(errno)));
    } catch (const EFOpenError& error) {
        ::unlink(temporary.c_str());
        // Report the name the user asked for, not the temporary one.
        const std::string text = error.Message();
        const std::string prefix = "Cannot create file \"" + temporary.string() + "\". ";
        if (text.rfind(prefix, 0) == 0)
            throw EFOpenError(CreateError(fileName, text.substr(prefix.size())));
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
