#pragma once
// Giving a new file what the file it replaces had: owner, group, access mode
// and extended attributes (access control lists and security labels among
// them), as `cp -p` keeps them.
#include <sys/stat.h>

namespace spinnaroo {

// Makes the open file `handle` take `old`'s owner, group and mode and the
// extended attributes of the open file `oldHandle`. False where the system
// does not allow all of it (a user cannot give a file to another user):
// the new file must then not replace the old one.
bool TakeOverAttributes(int handle, int oldHandle, const struct stat& old);

} // namespace spinnaroo
