#pragma once
// The options that say how a spinner looks, read and checked the same way
// wherever they come from: `spinnaroo-cli make` and gallery take them as
// --NAME, the HTTP service as URL parameters named NAME.
#include "options/MakeOptions.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace spinnaroo {

struct TSpinnerOption {
    const char* Name; // the long name without dashes: "size"
    // A flag says yes by being given; on the command line it takes no value.
    bool IsFlag;
    // Reads `Text` into `Options`; returns why the text is refused, or
    // nothing. A flag reads "" as yes.
    std::optional<std::string> (*Read)(std::string_view Text, TMakeOptions& Options);
};

// Every option, in the order the command line lists them.
std::span<const TSpinnerOption> SpinnerOptions();
// The option of that name (no dashes); nothing for other names.
const TSpinnerOption* FindSpinnerOption(std::string_view Name);

// Reads `Text` as the value of `Option`, keeping it as typed in
// Options.Typed; returns why it is refused, or nothing.
std::optional<std::string> ReadSpinnerOption(const TSpinnerOption& Option, std::string_view Text,
                                             TMakeOptions& Options);

struct TOptionRefusal {
    std::string Option; // as the caller spells it: "--key" or "key"
    std::string Reason;
};

// What the options read leave to check together: a key colour with opaque
// frames, or one that is a drawn colour. `Prefix` comes before option names
// in the reason ("--" on the command line, nothing in a URL).
std::optional<TOptionRefusal> CheckSpinnerOptions(const TMakeOptions& Options, std::string_view Prefix);
// Refuses what only SVG and HTML can carry (--fore currentColor, --label)
// for the formats made of pixels, Options.Format.
std::optional<TOptionRefusal> CheckFormatOptions(const TMakeOptions& Options, std::string_view Prefix);
// Refuses a given key colour that the frames of `Drawn` draw (a shade of the
// ramp, a tone of smooth edges): it would punch holes into them.
std::optional<TOptionRefusal> CheckKeyNotDrawn(const TMakeOptions& Options, const TOrvoGifSettings& Drawn,
                                               std::string_view Prefix);

} // namespace spinnaroo
