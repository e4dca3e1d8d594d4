#pragma once
// The program's icon, drawn by our own designer at build time and built into
// the program, in every size made.
#include <QIcon>

namespace spinnaroo {

QIcon SpinnarooIcon();

} // namespace spinnaroo
