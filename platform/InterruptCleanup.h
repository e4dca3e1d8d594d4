#pragma once
// Files that must not outlive an interrupted program: a save's hidden
// temporary file is removed when Ctrl-C (SIGINT), SIGTERM or SIGHUP ends the
// program half-way, before the signal takes its usual course.
#include <string>

namespace spinnaroo {

// Removes `path` if one of those signals arrives while it is listed. Returns a
// ticket for ForgetOnInterrupt; -1 when the list is full or the path too long
// (the file is then only cleaned up by a later save, as after SIGKILL).
int RemoveOnInterrupt(const std::string& path);
// Takes the path of `ticket` off the list (a ticket of -1 is ignored).
void ForgetOnInterrupt(int ticket);

} // namespace spinnaroo
