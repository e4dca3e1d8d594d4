#include "cli/UsageErrors.h"

#include <algorithm>
#include <string_view>

namespace spinnaroo {

namespace {

// The command the error belongs to: the last one named on the line, or the program.
const CLI::App& CommandOf(const CLI::App& app)
{
    const std::vector<CLI::App*> commands = app.get_subcommands();
    return commands.empty() ? app : *commands.back();
}

std::string CommandName(const CLI::App& app, const CLI::App& command)
{
    return &command == &app ? "spinnaroo-cli" : "spinnaroo-cli " + command.get_name();
}

// The arguments a command takes besides its options, as "FILE DIR".
std::string Positionals(const CLI::App& command)
{
    std::string names;
    for (const CLI::Option* option : command.get_options())
        if (option->get_positional())
            names += (names.empty() ? "" : " ") + option->get_name(true);
    return names;
}

std::string StrayArguments(const CLI::App& command)
{
    const std::vector<std::string> stray = command.remaining();
    const std::string first = stray.empty() ? std::string() : stray.front();
    if (first.size() > 1 && first.front() == '-')
        return "'" + first + "' is not an option of " + command.get_name();
    const std::string takes = Positionals(command);
    return "'" + first + "' is one argument too many: " + command.get_name() + " takes " +
           (takes.empty() ? "only options" : takes);
}

std::string MissingArgument(const CLI::App& command)
{
    for (const CLI::Option* option : command.get_options())
        if (option->get_required() && option->count() == 0)
            return command.get_name() + " needs " + option->get_name(true) + ": " + option->get_description();
    return command.get_name() + " needs more arguments";
}

std::string_view WithoutDashes(std::string_view name)
{
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

// A value missing after an option, or one given to a flag. CLI11 starts
// these messages with the option's name, with or without its dashes.
std::string WrongValueCount(const CLI::App& command, std::string_view message)
{
    const std::string_view text = WithoutDashes(message);
    for (const CLI::Option* option : command.get_options()) {
        const std::string name = option->get_name();
        const std::string_view bare = WithoutDashes(name);
        if (bare.empty() || text.substr(0, bare.size()) != bare || text.size() == bare.size() ||
            (text[bare.size()] != ':' && text[bare.size()] != ' '))
            continue;
        if (option->get_items_expected_max() == 0)
            return name + " takes no value";
        return name + " needs a value (" + option->get_type_name() + "): " + option->get_description();
    }
    return "an option is missing its value";
}

std::string Explanation(const CLI::ParseError& error, const CLI::App& command)
{
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return StrayArguments(command);
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return MissingArgument(command);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return WrongValueCount(command, error.what());
    // Our own checks, and the values the options refuse.
    if (dynamic_cast<const CLI::ValidationError*>(&error))
        return error.what();
    return std::string("the command line cannot be read: ") + error.what();
}

} // namespace

std::string UsageMessage(const CLI::ParseError& error, const CLI::App& app)
{
    const CLI::App& command = CommandOf(app);
    return Explanation(error, command) + " (see " + CommandName(app, command) + " --help)";
}

} // namespace spinnaroo
