#pragma once
// An ordered list of byte strings (comment lines, sub-block items), held as
// one run of bytes with where each line ends: a list of millions of short
// lines costs a few bytes a line, not a string object each. The lines
// together hold at most 4 GiB.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace spinnaroo {

class TStringList {
public:
    // Walks the lines in order, each as a view into the list.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TStringList* list, size_t index) : FList(list), FIndex(index) {}
        std::string_view operator*() const { return FList->Line(FIndex); }
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++FIndex;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const TStringList* FList = nullptr;
        size_t FIndex = 0;
    };

    int Count() const { return static_cast<int>(FEnds.size()); }
    std::string Strings(int index) const;
    // Raises EListError where the lines would pass 4 GiB.
    int Add(std::string_view line);
    // Adds lines `first` up to `last` of `other`, taking room for them at once.
    void AddLines(const TStringList& other, int first, int last);
    void Clear();
    void Assign(const TStringList& other) { *this = other; }
    // The lines copied out, for callers that want them as strings.
    std::vector<std::string> Lines() const { return {begin(), end()}; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, FEnds.size()}; }

    friend bool operator==(const TStringList&, const TStringList&) = default;

private:
    std::string_view Line(size_t index) const;
    size_t LineStart(size_t index) const { return index == 0 ? 0 : FEnds[index - 1]; }

    std::vector<char> FBytes;    // every line's bytes, one after another
    std::vector<uint32_t> FEnds; // where each line ends in FBytes
};

} // namespace spinnaroo
