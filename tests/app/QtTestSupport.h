#pragma once
// Helpers for the GUI tests: one QApplication on the offscreen platform, and
// answering modal dialogs that the code under test opens with exec().
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace spinnaroo::qttest {

inline QApplication& TestApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    QApplication::setApplicationName("Spinnaroo");
    return application;
}

// The visible top-level widget of type T (with `name` when given), or nullptr.
template <typename T>
T* FindShown(const QString& name = {})
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* found = qobject_cast<T*>(widget);
        if (found != nullptr && found->isVisible() && (name.isEmpty() || found->objectName() == name))
            return found;
    }
    return nullptr;
}

// Calls `answer` with the next dialog of type T to appear; the call that opens
// the dialog comes after this one. Gives up after about five seconds.
template <typename T>
void AnswerNext(std::function<void(T&)> answer, const QString& name = {}, int triesLeft = 250)
{
    QTimer::singleShot(20, [answer = std::move(answer), name, triesLeft]() mutable {
        if (T* dialog = FindShown<T>(name))
            answer(*dialog);
        else if (triesLeft > 0)
            AnswerNext<T>(std::move(answer), name, triesLeft - 1);
    });
}

} // namespace spinnaroo::qttest
