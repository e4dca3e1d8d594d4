#pragma once
// The texts of --help beyond the options' own lines: what the program is,
// an example of every command, the colours taken, the files written and the
// exit status. The man page is made from the same --help output at build time.
#include <string>

namespace spinnaroo {

std::string ProgramDescription();
std::string ProgramFooter();
std::string MakeFooter();
std::string InfoFooter();
std::string FramesFooter();
std::string GalleryFooter();

} // namespace spinnaroo
