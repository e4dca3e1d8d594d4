#pragma once
// --help laid out for an 80-column terminal: CLI11 puts each description on
// one line however long, so descriptions are broken at spaces and continued
// under the column they start in.
#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace spinnaroo {

// The widest line of --help; the man page indents it by 7 and stays within 80.
inline constexpr size_t HelpWidth = 72;

// `text` broken into lines of at most `width` characters at spaces, joined
// by '\n' with none at the end; a word longer than `width` stands alone.
std::string WrappedText(const std::string& text, size_t width = HelpWidth);

class THelpFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* option, bool isPositional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_description(const CLI::App* app) const override;
};

} // namespace spinnaroo
