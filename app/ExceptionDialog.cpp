/*
 * Runs a command and shows any std::exception it throws in a modal critical message box titled
 * with the application name. Once the box closes, the caller carries on.
 */
#include "app/ExceptionDialog.h"

#include "app/ErrorWords.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <new>

namespace spinnaroo {

namespace {

void ShowErrorText(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    owner);
    box.setObjectName("ErrorMessageBox");
    box.exec();
}

} // namespace

void RunGuarded(QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const EAbort&) {
        // Cancelled on purpose: nothing to report.
    } catch (const std::bad_alloc&) {
        ShowErrorText(owner, "Out of memory");
    } catch (const std::exception& error) {
        ShowErrorText(owner, ErrorWords(error));
    }
}

} // namespace spinnaroo
