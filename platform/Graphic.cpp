/*
 * Implements the shared behaviour of TPersistent and TGraphic. Copying goes from Assign to the
 * source's AssignTo, and the base AssignTo raises EConvertError naming both classes. Equality
 * compares the bytes the two pictures save. Changes set Modified and fire OnChange. Files load
 * through a read stream and save through WriteFileSafely.
 */
#include "platform/Graphic.h"

#include "platform/Exceptions.h"
#include "platform/FileSaving.h"
#include "platform/Streams.h"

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
    // A non-null destination raises the error under its own class name, so the throw below is
    // reached only for nullptr.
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
    // A different class, or only one side empty, decides the answer before any stream is made.
    if (graphic == nullptr || graphic->ClassName() != ClassName() || Empty() != graphic->Empty())
        return false;
    if (Empty())
        return true;
    // Non-empty pictures of the same class count as equal only when SaveToStream writes the same
    // bytes for both.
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
    WriteFileSafely(fileName, [this](TStream& stream) { SaveToStream(stream); });
}

void TGraphic::SetModified(bool value)
{
    // Setting true goes through Changed, so OnChange fires; clearing fires nothing.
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
