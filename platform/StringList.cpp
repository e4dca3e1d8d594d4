/*
 * Stores lines back to back in one byte vector, with a second vector holding each line's end
 * offset. A line starts where the previous one ends, so lookups and appends need no per-line
 * objects.
 */
#include "platform/StringList.h"

#include "platform/Exceptions.h"
#include "platform/GentleGrowth.h"

#include <algorithm>
#include <limits>

namespace spinnaroo {

std::string TStringList::Strings(int index) const
{
    CheckListIndex(index, Count());
    return std::string(Line(static_cast<size_t>(index)));
}

int TStringList::Add(std::string_view line)
{
    // The check uses subtraction so it cannot overflow itself, and passing it keeps every end
    // offset within uint32_t.
    if (line.size() > std::numeric_limits<uint32_t>::max() - FBytes.size())
        throw EListError("List too large (" + std::to_string(FBytes.size() + line.size()) + " bytes)");
    ReserveGently(FBytes, line.size());
    FBytes.insert(FBytes.end(), line.begin(), line.end());
    ReserveGently(FEnds, 1);
    FEnds.push_back(static_cast<uint32_t>(FBytes.size()));
    return Count() - 1;
}

void TStringList::AddLines(const TStringList& other, int first, int last)
{
    // An empty or reversed range adds nothing and checks no index.
    if (first < last) {
        CheckListIndex(first, other.Count());
        CheckListIndex(last - 1, other.Count());
    }
    const auto lines = static_cast<size_t>(std::max(last - first, 0));
    // The bytes to reserve are the last line's end minus the first line's start.
    const size_t bytes = lines > 0 ? other.FEnds[static_cast<size_t>(last - 1)] - other.LineStart(static_cast<size_t>(first)) : 0;
    FBytes.reserve(FBytes.size() + bytes);
    FEnds.reserve(FEnds.size() + lines);
    for (int line = first; line < last; ++line)
        Add(other.Line(static_cast<size_t>(line)));
}

void TStringList::Clear()
{
    FBytes.clear();
    FEnds.clear();
}

std::string_view TStringList::Line(size_t index) const
{
    const size_t start = LineStart(index);
    return std::string_view(FBytes.data() + start, FEnds[index] - start);
}

} // namespace spinnaroo
