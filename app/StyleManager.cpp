#include "app/StyleManager.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyleFactory>

// Resources compiled into a static library are registered only on request.
static void RegisterStyleResources()
{
    Q_INIT_RESOURCE(Styles);
}

namespace spinnaroo {

bool TStyleManager::TrySetStyle(const QString& name, bool showErrorDialog)
{
    RegisterStyleResources();
    QFile file(":/styles/" + name + ".qss");
    QString reason;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        reason = QString("Style '%1' not found").arg(name);
    else {
        const QString sheet = QString::fromUtf8(file.readAll());
        if (sheet.trimmed().isEmpty())
            reason = QString("Style '%1' is empty").arg(name);
        else {
            // The sheet draws on top of Fusion, which looks the same on every desktop.
            if (QStyle* base = QStyleFactory::create("Fusion"))
                QApplication::setStyle(base);
            qApp->setStyleSheet(sheet);
            FActiveStyleName = name;
            return true;
        }
    }
    if (showErrorDialog) {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        QString("Cannot apply the visual style: %1.").arg(reason));
        box.setObjectName("StyleErrorDialog");
        box.exec();
    }
    return false;
}

} // namespace spinnaroo
