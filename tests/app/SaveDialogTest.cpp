// The save dialog: its types with their extensions, and a file list that
// never opens a file (some block for ever when read).
#include "QtTestSupport.h"

#include "app/FileIconProvider.h"
#include "app/SaveDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace spinnaroo {
namespace {

using qttest::AnswerNext;

// Ends the test program if the scope is still running after `seconds`: a
// blocked read cannot be interrupted any other way.
class TWatchdog {
public:
    explicit TWatchdog(int seconds)
        : FThread([this, seconds] {
              std::unique_lock lock(FMutex);
              if (!FDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return FFinished; })) {
                  std::fprintf(stderr, "The save dialog blocked on a file it lists\n");
                  std::_Exit(1);
              }
          })
    {
    }
    ~TWatchdog()
    {
        {
            std::lock_guard lock(FMutex);
            FFinished = true;
        }
        FDone.notify_one();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FFinished = false;
    std::thread FThread;
};

void MakeFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A folder with pipes no one writes to (opening one for reading waits for
// ever) and a GIF-named file holding a PNG.
class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"pipe", "pipe.gif"})
            ASSERT_EQ(mkfifo(QFile::encodeName(folder.filePath(name)).constData(), 0600), 0);
        MakeFile(folder.filePath("named.gif"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    }

    QTemporaryDir folder;
};

TEST_F(SaveDialogTest, IconsAndTypesComeFromNamesNotContents)
{
    const TWatchdog watchdog(20);
    const TNameOnlyIconProvider provider;
    const QMimeType gif = QMimeDatabase().mimeTypeForName("image/gif");
    EXPECT_EQ(provider.type(QFileInfo(folder.filePath("named.gif"))), gif.comment());
    for (const char* name : {"pipe", "pipe.gif"}) {
        const QFileInfo pipe(folder.filePath(name));
        EXPECT_FALSE(provider.type(pipe).isEmpty()) << name;
        EXPECT_FALSE(provider.icon(pipe).isNull()) << name;
    }
    EXPECT_FALSE(provider.icon(QFileInfo(folder.path())).isNull());
    // Files of the system that block or never end when read, where they exist.
    for (const char* name : {"/proc/kmsg", "/dev/zero", "/dev/random", "/dev/stdin"})
        EXPECT_FALSE(provider.type(QFileInfo(name)).isEmpty()) << name;
}

// The type column of `fileName` once the dialog's list has it, else "".
QString ListedType(QFileSystemModel& model, const QString& fileName)
{
    QString type;
    (void)QTest::qWaitFor(
        [&] {
            const QModelIndex index = model.index(fileName);
            type = index.isValid() ? model.index(index.row(), 2, index.parent()).data().toString() : QString();
            return !type.isEmpty();
        },
        5000);
    return type;
}

TEST_F(SaveDialogTest, BrowsingPipesProcAndDevKeepsTheWindowAnswering)
{
    const TWatchdog watchdog(30);
    TSaveDialog dialog("SaveDialog1");
    dialog.SetFilter("gif|*.gif|all|*");
    dialog.SetFilterIndex(2);
    dialog.SetInitialDir(folder.path());
    QStringList types;
    AnswerNext<QFileDialog>(
        [&](QFileDialog& shown) {
            auto* model = shown.findChild<QFileSystemModel*>();
            types << ListedType(*model, folder.filePath("named.gif"));
            // Typing a name looks the file up on the interface thread.
            shown.findChild<QLineEdit*>("fileNameEdit")->setText("pipe.gif");
            QTest::qWait(50);
            for (const char* place : {"/proc", "/dev"}) {
                shown.setDirectory(place);
                shown.findChild<QLineEdit*>("fileNameEdit")->setText(place == QString("/proc") ? "kmsg" : "zero");
                QTest::qWait(50);
            }
            // Listed like any other file, as root too.
            if (QFileInfo::exists("/proc/kmsg"))
                types << ListedType(*model, "/proc/kmsg");
            shown.reject();
        },
        "SaveDialog1");
    EXPECT_FALSE(dialog.Execute(nullptr));
    for (const QString& type : types)
        EXPECT_FALSE(type.isEmpty());
}

TEST_F(SaveDialogTest, TypesAreOfferedInOrderWithTheirExtensions)
{
    TSaveDialog dialog("SaveDialog1");
    dialog.SetFilter("gif|*.gif|APNG|*.png;*.apng|WebP|*.webp");
    dialog.SetDefaultExt("gif");
    dialog.SetInitialDir(folder.path());
    QStringList offered;
    QString firstChosen;
    QStringList suffixes;
    AnswerNext<QFileDialog>(
        [&](QFileDialog& shown) {
            qttest::WaitUntilListed(shown);
            offered = shown.nameFilters();
            firstChosen = shown.selectedNameFilter();
            auto* types = shown.findChild<QComboBox*>("fileTypeCombo");
            const auto choose = [types](int index) { // as a click on the item does
                types->setCurrentIndex(index);
                emit types->activated(index);
                emit types->textActivated(types->itemText(index));
            };
            for (int index : {1, 2, 0}) {
                choose(index);
                suffixes << shown.defaultSuffix();
            }
            choose(1);
            shown.findChild<QLineEdit*>("fileNameEdit")->setText("spinner");
            QMetaObject::invokeMethod(&shown, "accept");
        },
        "SaveDialog1");
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(offered, QStringList({"gif (*.gif)", "APNG (*.png *.apng)", "WebP (*.webp)"}));
    EXPECT_EQ(firstChosen, "gif (*.gif)");
    EXPECT_EQ(suffixes, QStringList({"png", "webp", "gif"}));
    EXPECT_EQ(dialog.FilterIndex(), 2);
    EXPECT_EQ(dialog.FileName(), QDir(folder.path()).filePath("spinner.png"));
}

} // namespace
} // namespace spinnaroo
