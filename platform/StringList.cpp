#include "platform/StringList.h"

#include "platform/Exceptions.h"

namespace spinnaroo {

namespace {
void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}
} // namespace

const std::string& TStringList::Strings(int index) const
{
    CheckIndex(index, Count());
    return FLines[static_cast<size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& value)
{
    CheckIndex(index, Count());
    FLines[static_cast<size_t>(index)] = value;
}

int TStringList::Add(const std::string& line)
{
    FLines.push_back(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line)
{
    if (index != Count())
        CheckIndex(index, Count());
    FLines.insert(FLines.begin() + index, line);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    FLines.erase(FLines.begin() + index);
}

std::string TStringList::Text() const
{
    std::string text;
    for (const auto& line : FLines)
        text += line + "\r\n";
    return text;
}

} // namespace spinnaroo
