#include "platform/StringList.h"

#include "platform/Exceptions.h"

namespace spinnaroo {

const std::string& TStringList::Strings(int index) const
{
    CheckListIndex(index, Count());
    return FLines[static_cast<size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& value)
{
    CheckListIndex(index, Count());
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
        CheckListIndex(index, Count());
    FLines.insert(FLines.begin() + index, line);
}

void TStringList::Delete(int index)
{
    CheckListIndex(index, Count());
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
