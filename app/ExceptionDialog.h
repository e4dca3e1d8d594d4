#pragma once
// The one place where an error that escapes a command reaches the user: its
// text in a message box, after which the window carries on.
#include <functional>

class QWidget;

namespace spinnaroo {

// Runs `handler`; an exception it raises is shown in a message box owned by
// `owner`. The silent abort (EAbort) shows nothing.
void RunGuarded(QWidget* owner, const std::function<void()>& handler);

} // namespace spinnaroo
