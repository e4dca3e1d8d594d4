/*
 * Wraps CLI11's help text by words within HelpWidth. An option or subcommand keeps its name in the
 * left column, and its description is wrapped into the width left beside it. The program's own
 * description is wrapped on its own and followed by a blank line.
 */
#include "cli/HelpFormatter.h"

#include <sstream>

namespace spinnaroo {

namespace {

// A name in the left column and its description wrapped in the right one.
std::string TwoColumns(const std::string& name, const std::string& description, size_t column)
{
    std::ostringstream out;
    // The description is wrapped to what remains after the name column: with a column of 30, 72 -
    // 30 = 42 characters.
    CLI::detail::format_help(out, name, WrappedText(description, HelpWidth - column), column);
    return out.str();
}

} // namespace

std::string WrappedText(const std::string& text, size_t width)
{
    std::string lines;
    size_t lineLength = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // A word that would pass `width` starts a new line. The first word of a line is never
        // broken, so an overlong word stands alone. At width 10, "abcd efgh" fits (4 + 1 + 4 = 9),
        // but a following "ij" would make 12 and breaks.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            lines += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
    }
    return lines;
}

std::string THelpFormatter::make_option(const CLI::Option* option, bool isPositional) const
{
    return TwoColumns(make_option_name(option, isPositional) + make_option_opts(option), make_option_desc(option),
                      get_column_width());
}

std::string THelpFormatter::make_subcommand(const CLI::App* command) const
{
    return TwoColumns(command->get_display_name(true), command->get_description(), get_column_width());
}

std::string THelpFormatter::make_description(const CLI::App* app) const
{
    const std::string description = app->get_description();
    // An empty description gives nothing, not a blank line.
    return description.empty() ? std::string() : WrappedText(description) + "\n\n";
}

} // namespace spinnaroo
