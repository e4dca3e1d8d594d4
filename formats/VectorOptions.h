#pragma once
// What only the formats drawn by the browser (SVG and the HTML snippet) can
// carry: a colour left to the page, and the name screen readers say.
#include <string>

namespace spinnaroo {

struct TVectorOptions {
    // The shapes take the colour of the text around them: no colour is written.
    bool CurrentColour = false;
    // What the spinner is called; empty for "Loading".
    std::string Label;
};

} // namespace spinnaroo
