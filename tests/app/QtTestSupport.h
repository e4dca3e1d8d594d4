#pragma once
// Helpers for the GUI tests: one QApplication on the offscreen platform, and
// answering modal dialogs that the code under test opens with exec().
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace spinnaroo::qttest {

// The application lives from before the first test to after the last one and
// goes before the program's static objects do, which Qt needs.
class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Dialogs keep their history in the settings: not in the user's.
        QStandardPaths::setTestModeEnabled(true);
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        QApplication::setApplicationName("Spinnaroo");
    }
    void TearDown() override { FApplication.reset(); }

private:
    int FArgc = 1;
    char FName[9] = "test_app";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApplication;
};

inline ::testing::Environment* const QtEnvironment = ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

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

// Waits (up to two seconds) until the dialog lists every entry of its folder:
// the dialog selects the file it was opened with once the listing arrives,
// which would overwrite a name typed before.
inline void WaitUntilListed(QFileDialog& dialog)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    const QString folder = dialog.directory().absolutePath();
    const qsizetype entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    (void)QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= entries; }, 2000);
    QTest::qWait(20);
}

} // namespace spinnaroo::qttest
