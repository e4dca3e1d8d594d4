#include "app/AppIcon.h"

#include <QDirIterator>

namespace spinnaroo {

QIcon SpinnarooIcon()
{
    QIcon icon;
    // :/icons holds the installed tree: hicolor/NxN/apps/spinnaroo.png.
    QDirIterator sizes(":/icons/hicolor", QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + "/apps/spinnaroo.png");
    return icon;
}

} // namespace spinnaroo
