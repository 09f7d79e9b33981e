/*
 * Tests the player window's help and copy dialogs, its home page link, and the full copy flow. In
 * that flow, clicked table rows go through the copy dialog and a folder dialog into copying the
 * recordings. Each test has a window of its own. CopyWatch answers the folder dialog and records
 * messages and progress labels. The copy dialog's boxes are remembered only when confirmed by
 * Copy, and the folder chosen last is where the next folder dialog starts.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "CopyWatch.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

constexpr qint64 MiB = 1048576;

// Stands in for the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // URLs received, in the order they were opened.
    QList<QUrl> opened;
public slots:
    // Registered below as the handler for file, http and https, so QDesktopServices::openUrl calls
    // this slot instead of starting a browser.
    void open(const QUrl& url) { opened << url; }
};

class BackupWindow : public ::testing::Test {
protected:
    // The window is a member, not a heap object, so deleting it on close would free memory it does
    // not own.
    BackupWindow() { window.setAttribute(Qt::WA_DeleteOnClose, false); }

    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
};

TEST_F(BackupWindow, DialogsAreFixedDrawersOfTheWindow) {
    const struct {
        QDialog* dialog;
        QSize size;
    } dialogs[] = {{window.helpDlg, {400, 300}}, {window.copyDlg, {359, 147}}};
    for (const auto& d : dialogs) {
        ASSERT_NE(d.dialog, nullptr);
        EXPECT_EQ(d.dialog->parentWidget(), &window);
        // The window type bits must be exactly Drawer, so the dialog attaches to the window.
        EXPECT_EQ(d.dialog->windowFlags() & Qt::WindowType_Mask, Qt::Drawer);
        EXPECT_EQ(d.dialog->minimumSize(), d.size);
        EXPECT_EQ(d.dialog->maximumSize(), d.size);
    }
    // The form widgets must be children of their dialog, not of the main window.
    EXPECT_EQ(window.helpDlgUi->back->parentWidget(), window.helpDlg);
    EXPECT_EQ(window.copyDlgUi->time_frame->parentWidget(), window.copyDlg);
}

// An address opens as it is; a relative one names a page beside the program.
TEST_F(BackupWindow, HomePageLinkOpensOnTheDesktop) {
    UrlCatcher browser;
    for (const char* scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(scheme, &browser, "open");
    window.webLinkActivated("https://example.org/velmor/");
    window.webLinkActivated("doc/velmor_player.html");
    // The handlers are removed again so other tests reach the real desktop services.
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    // The absolute address opens unchanged; the relative one becomes a local file beside the
    // application binary.
    EXPECT_EQ(browser.opened,
              QList<QUrl>({QUrl("https://example.org/velmor/"),
                           QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                               "/doc/velmor_player.html")}));
}

// The boxes are remembered only when the copy button confirms them; Escape
// and Cancel close the dialog and the next opening shows the remembered ones.
TEST_F(BackupWindow, CopyDialogShowsTheConfirmedChoice) {
    Ui_Copy_Setup_dialog& form = *window.copyDlgUi;
    // Reads the three boxes in the order front, rear, GPS.
    const auto boxes = [&] {
        return QList<bool>{form.Front_checkBox->isChecked(), form.Rear_checkBox->isChecked(),
                           form.GPS_checkBox->isChecked()};
    };
    CopyWatch watch;
    int folderDialogs = 0;
    // Counts folder dialogs and rejects them; this test expects none to appear.
    watch.answerFolderDialog = [&](QFileDialog* dialog) {
        ++folderDialogs;
        dialog->reject();
    };

    window.ui.fileCopy_Button->click();
    EXPECT_TRUE(window.copyDlg->isVisible());
    EXPECT_EQ(boxes(), QList<bool>({true, true, true}));

    form.Rear_checkBox->click();
    // Escape closes the dialog without remembering; the boxes keep their clicks until the next
    // opening resets them.
    QTest::keyClick(window.copyDlg, Qt::Key_Escape);
    EXPECT_FALSE(window.copyDlg->isVisible());
    EXPECT_EQ(boxes(), QList<bool>({true, false, true}));  // until the next opening
    window.ui.fileCopy_Button->click();
    EXPECT_EQ(boxes(), QList<bool>({true, true, true}));

    form.Front_checkBox->click();
    // Cancel also closes without remembering, so reopening shows all three ticked again.
    form.cancelButton->click();
    EXPECT_FALSE(window.copyDlg->isVisible());
    window.ui.fileCopy_Button->click();
    EXPECT_EQ(boxes(), QList<bool>({true, true, true}));

    // With no row clicked yet, Copy only closes the dialog and remembers.
    form.Front_checkBox->click();
    form.GPS_checkBox->click();
    // Copy with no rows selected remembers the boxes and closes, without asking for a folder.
    form.copyButton->click();
    EXPECT_FALSE(window.copyDlg->isVisible());
    EXPECT_EQ(folderDialogs, 0);
    // The confirmed choice ends up in the window's copyFront, copyRear and copyGps fields.
    EXPECT_EQ(QList<bool>({window.copyFront, window.copyRear, window.copyGps}),
              QList<bool>({false, true, false}));
    window.ui.fileCopy_Button->click();
    EXPECT_EQ(boxes(), QList<bool>({false, true, false}));
    EXPECT_TRUE(watch.messages.isEmpty());
}

// Rows clicked in the list, the copy button, the folder chosen: the selected
// recordings arrive with their rear recordings and data files, row by row.
TEST_F(BackupWindow, CopiesTheClickedRowsIntoTheChosenFolder) {
    QTemporaryDir tmp;
    const QString recording = tmp.path() + "/card/recording";
    const QString folder = recording + "/normal";
    const QString backup = tmp.path() + "/backup";
    QDir().mkpath(folder + "/data");
    QDir().mkpath(backup);
    const QStringList stamps = {"2015_01_02_10_00_00", "2015_01_02_10_01_00",
                                "2015_01_02_10_02_00"};
    // Each recording begins with its own name and is padded to 2 MiB, so the copy has real size
    // and its start can be checked.
    for (const QString& stamp : stamps) {
        for (const QString& name : {stamp + "_ch0.avi", stamp + "_ch1.avi"}) {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
            ASSERT_TRUE(file.resize(2 * MiB));
        }
        // The data file holds only its stamp, which is enough to tell the files apart.
        QFile data(folder + "/data/" + stamp + "_ch0.korv");
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(stamp.toUtf8());
    }
    window.openRecordingFolder(recording);
    // The window must be exposed so the mouse clicks land on visible cells.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTableWidget* table = window.ui.allRec_tableWidget;
    ASSERT_EQ(table->rowCount(), 3);
    // Rows 0 and 2 are clicked; the expected labels show both copied, so a plain click adds to the
    // selection here.
    for (int row : {0, 2}) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    CopyWatch watch;
    QStringList startFolders;
    QString answer = backup;
    // Records where each folder dialog starts, then rejects it when answer is empty or accepts it
    // set to answer.
    watch.answerFolderDialog = [&](QFileDialog* dialog) {
        startFolders << dialog->directory().absolutePath();
        if (answer.isEmpty()) {
            dialog->reject();
        } else {
            dialog->setDirectory(answer);
            static_cast<QDialog*>(dialog)->accept();
        }
    };
    window.ui.fileCopy_Button->click();
    window.copyDlgUi->copyButton->click();

    EXPECT_FALSE(window.copyDlg->isVisible());
    EXPECT_TRUE(watch.messages.isEmpty());
    QStringList expected;
    // Per row, the order is front, data file, then rear.
    for (int row : {0, 2}) {
        expected << backup + "/" + stamps[row] + "_ch0.avi"
                 << backup + "/data/" + stamps[row] + "_ch0.korv"
                 << backup + "/" + stamps[row] + "_ch1.avi";
    }
    EXPECT_EQ(watch.progressLabels, expected);
    for (const QString& path : expected)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    // The copied rear has the source's size and begins with its name, so its content arrived, not
    // just the file.
    QFile rear(backup + "/" + stamps[2] + "_ch1.avi");
    ASSERT_TRUE(rear.open(QIODevice::ReadOnly));
    EXPECT_EQ(rear.size(), 2 * MiB);
    const QByteArray rearName = (stamps[2] + "_ch1.avi").toUtf8();
    EXPECT_EQ(rear.read(rearName.size()), rearName);
    // The chosen folder is remembered for the next copy.
    EXPECT_EQ(window.lastBackupDir, backup);

    // The next copy starts in the folder chosen last; cancelling the folder
    // dialog copies nothing.
    answer.clear();
    watch.progressLabels.clear();
    window.ui.fileCopy_Button->click();
    window.copyDlgUi->copyButton->click();
    // The first folder dialog starts at the root, the second at the folder chosen before.
    EXPECT_EQ(startFolders, QStringList({QDir::rootPath(), backup}));
    EXPECT_TRUE(watch.progressLabels.isEmpty());
    EXPECT_EQ(window.lastBackupDir, backup);
}

}  // namespace

#include "BackupWindowTest.moc"
