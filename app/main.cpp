// Program start: the application, the "Luna" look, the desktop clipboard,
// then the window until it closes. Nothing is saved on exit.
#include "app/DesktopClipboard.h"
#include "app/Form1.h"
#include "app/StyleManager.h"

#include <QApplication>
#include <QClipboard>

#include <memory>

int main(int argc, char* argv[])
{
    using namespace spinnaroo;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Spinnaroo");
    // The main window is a top-level widget, so it is the one with the taskbar button.
    TStyleManager::TrySetStyle("Luna");
    SetClipboard(std::make_unique<TDesktopClipboard>(*QApplication::clipboard()));
    int result = 0;
    {
        TForm1 Form1;
        Form1.show();
        result = QApplication::exec();
    }
    // The binding must not outlive the application's clipboard.
    SetClipboard(nullptr);
    return result;
}
