#pragma once
// The program's visual styles: style sheets kept as program resources under
// :/styles/<name>.qss and applied to the whole application.
#include <QString>

namespace spinnaroo {

class TStyleManager {
public:
    // Applies the style `name`; when it cannot be applied, shows an error
    // dialog (if `showErrorDialog`) and keeps the current look.
    static bool TrySetStyle(const QString& name, bool showErrorDialog = true);
    static QString ActiveStyleName() { return FActiveStyleName; }

private:
    static inline QString FActiveStyleName;
};

} // namespace spinnaroo
