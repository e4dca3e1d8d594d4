#pragma once
// Shows the hourglass over the whole application while an instance lives,
// and gives the normal cursor back on every way out, errors included.
#include <QGuiApplication>

namespace spinnaroo {

class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace spinnaroo
