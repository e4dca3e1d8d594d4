#include "platform/StringList.h"

#include "platform/Exceptions.h"

#include <limits>

namespace spinnaroo {

std::string TStringList::Strings(int index) const
{
    CheckListIndex(index, Count());
    return std::string(Line(static_cast<size_t>(index)));
}

int TStringList::Add(std::string_view line)
{
    if (line.size() > std::numeric_limits<uint32_t>::max() - FBytes.size())
        throw EListError("List too large (" + std::to_string(FBytes.size() + line.size()) + " bytes)");
    FBytes.append(line);
    FEnds.push_back(static_cast<uint32_t>(FBytes.size()));
    return Count() - 1;
}

void TStringList::Clear()
{
    FBytes.clear();
    FEnds.clear();
}

std::string_view TStringList::Line(size_t index) const
{
    const size_t start = index == 0 ? 0 : FEnds[index - 1];
    return std::string_view(FBytes).substr(start, FEnds[index] - start);
}

} // namespace spinnaroo
