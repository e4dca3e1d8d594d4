#pragma once
// An ordered list of byte strings (comment lines, sub-block items).
#include <string>
#include <vector>

namespace spinnaroo {

class TStringList {
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& value);
    int Add(const std::string& line);
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear() { FLines.clear(); }
    void Assign(const TStringList& other) { FLines = other.FLines; }
    const std::vector<std::string>& Lines() const { return FLines; }
    // The lines joined, each followed by CR LF.
    std::string Text() const;

    friend bool operator==(const TStringList&, const TStringList&) = default;

private:
    std::vector<std::string> FLines;
};

} // namespace spinnaroo
