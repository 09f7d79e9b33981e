// The main window's snapshot and report without engines: the test listens on
// the engines' command ports and sends the front engine's capture report
// itself, writing (or not) the files an engine would write.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QUdpSocket>
#include <QWebFrame>
#include <QWebPage>

#include "CardTestSupport.h"
#include "EngineProtocol.h"
#include "ReportTestSupport.h"
#include "Wait.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/msg_popup.h"
#include "telemetry/report_viewer.h"

namespace {

using protocol::command::kCaptureOpening;
using protocol::command::kPause;

// The commands that reach one engine's port.
class EnginePort {
public:
    // Binds on the loopback address at the engine's port, so the viewer's commands land here
    // instead of in an engine; the handler drains every pending datagram, because one readyRead
    // signal can cover several.
    explicit EnginePort(quint16 port) {
        socket.bind(QHostAddress(QHostAddress::LocalHost), port);
        QObject::connect(&socket, &QUdpSocket::readyRead, [this] {
            while (socket.hasPendingDatagrams())
                received << QString::fromUtf8(socket.receiveDatagram().data());
        });
    }
    // One entry per datagram in arrival order; the tests clear it between cases and compare whole
    // lists, so an extra or a missing command fails.
    QStringList received;

private:
    QUdpSocket socket;
};

// Answers every question box with `button` as it shows and keeps its text.
class QuestionAnswer {
public:
    // A modal box runs its own event loop, so this 10 ms timer still fires while the viewer waits
    // on the box; the box's text is recorded before the click.
    explicit QuestionAnswer(QMessageBox::StandardButton button) {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this, button] {
            // Any modal widget that is not a message box, or a box without this button, is left
            // alone until the next tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->button(button)) return;
            asked << box->text();
            box->button(button)->click();
        });
        poll.start();
    }
    QStringList asked;

private:
    QTimer poll;
};

// The Documents folder plus "/korv": the report writes its pictures and its page here.
QString korvFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/korv";
}

class SnapshotReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Not deleted on close, so the delete in TearDown is the only one, even after a test
        // closes the window.
        w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        // Frame 100 of an event recording: 3333 ms after its time stamp.
        w->playlistEntries = {{1, "2015_03_06_00_00_00_ch0.avi", 2000000},
                              {3, "e_2015_03_07_09_05_00_ch0.avi", 2000000}};
        // Entry 0 is listed first in the vector; its time stamp 2015-03-07 09:05:00 plus the 3333
        // ms of frame 100 gives the 09:05:03 the snapshot name and the report show.
        w->currentCategory = 2;
        w->currentIndex = 0;
        w->currentFrameIndex = 100;
        w->channelFile[0] = "/card/e_2015_03_07_09_05_00_ch0.avi";
        w->channelFile[1] = "/card/e_2015_03_07_09_05_00_ch1.avi";
        // Playing, so a snapshot first sends a pause to both engines.
        w->playerState = FFMPEG_PLAYING_STATE;
    }
    void TearDown() override { delete w; }

    // The front engine's capture report, from a socket that stays open: the
    // viewer takes reports only from a live socket of its own user.
    void sendCapturedReport() {
        // The report goes out with a trailing NUL; the unbound socket is bound to a free port by
        // its first send and keeps that port, so later reports come from the same socket.
        engine.writeDatagram(QByteArray(protocol::report::kMainCaptured) + '\0',
                             QHostAddress(QHostAddress::LocalHost), protocol::kStateReportPort);
    }

    Velmor_MediaPlayer* w = nullptr;
    // The fixture's members are constructed before SetUp, so both command ports are bound before
    // the window exists.
    QUdpSocket engine;
    EnginePort front{protocol::kFrontCommandPort};
    EnginePort rear{protocol::kRearCommandPort};
    QTemporaryDir dir;
};

TEST_F(SnapshotReport, SnapshotSendsOneCaptureToEachChannelAndResumes) {
    SaveDialogAnswer dialog(dir.path() + "/crash.jpg");
    w->jpegInvert();

    // The proposal is the moment of the frame with unpadded fields: 2015, 3, 7, 9, 5, 3 and 3.
    EXPECT_EQ(dialog.proposed, QString("2015_3_7_9_5_3_3.jpeg"));
    EXPECT_EQ(dialog.caption, QString("Save File"));
    EXPECT_EQ(dialog.filters, QStringList{"Images (*.jpg)"});
    // The typed "crash.jpg" becomes "crash_ch0.jpg" for the front engine and "crash_ch1.jpg" for
    // the rear one, each quoted after the opening of the capture command.
    const QString frontCapture = kCaptureOpening + dir.path() + "/crash_ch0.jpg\"";
    const QString rearCapture = kCaptureOpening + dir.path() + "/crash_ch1.jpg\"";
    // Paused for the dialog, captured, resumed.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return front.received.size() >= 3 && rear.received.size() >= 3; }, 5000));
    EXPECT_EQ(front.received, (QStringList{kPause, frontCapture, kPause}));
    EXPECT_EQ(rear.received, (QStringList{kPause, rearCapture, kPause}));
    // Stays set until a capture report arrives; no report is sent here.
    EXPECT_TRUE(w->snapshotPending);
}

TEST_F(SnapshotReport, CancelledOrUnfitPathSendsNothingAndResumes) {
    const struct {
        QString answer;
        const char* message;
    } cases[] = {
        {"", nullptr},
        // With "_ch0" the path is longer than the engine keeps.
        {dir.path() + "/" + QString(130, 'a') + ".jpg", "Warning: The file name is too long."},
    };
    // The first case is a cancelled dialog; the second is a name that fits alone but not with
    // "_ch0" added.
    for (const auto& c : cases) {
        front.received.clear();
        rear.received.clear();
        Popups popups(w);
        SaveDialogAnswer dialog(c.answer);
        w->jpegInvert();
        EXPECT_TRUE(QTest::qWaitFor([&] { return front.received.size() >= 2; }, 5000));
        // The extra 100 ms lets a late capture command show up in the lists before they are
        // compared.
        QTest::qWait(100);
        EXPECT_EQ(front.received, (QStringList{kPause, kPause})) << c.answer.toStdString();
        EXPECT_EQ(rear.received, (QStringList{kPause, kPause})) << c.answer.toStdString();
        EXPECT_FALSE(w->snapshotPending);
        // A cancel shows nothing; only the long name shows a warning.
        EXPECT_EQ(popups.shown, c.message ? QStringList{c.message} : QStringList());
    }
}

// The engine reports a capture even when it wrote nothing: only a file
// written after the request confirms the snapshot.
TEST_F(SnapshotReport, CaptureReportConfirmsOnlyAFileWrittenAnew) {
    // Paused before the request, so the first front command awaited below is the one that counts;
    // the lists are cleared before the report.
    w->playerState = FFMPEG_PAUSED_STATE;
    enum Before { None, Old };
    const struct {
        const char* name;
        Before before;
        bool writtenByEngine;
        const char* message;
    } cases[] = {
        {"new", None, true, "Information: Save Complete!!!"},
        {"overwritten", Old, true, "Information: Save Complete!!!"},
        {"missing", None, false, "Warning: This File cannot be written."},
        {"stale", Old, false, "Warning: This File cannot be written."},
    };
    for (const auto& c : cases) {
        const QString chosen = dir.path() + "/" + c.name + ".jpeg";
        const QString frontFile = dir.path() + "/" + c.name + "_ch0.jpeg";
        // The old picture is dated a day back, so a file the engine writes now is newer than the
        // request and the old one is older.
        if (c.before == Old) {
            writePicture(frontFile, Qt::gray);
            QFile old(frontFile);
            ASSERT_TRUE(old.open(QIODevice::ReadWrite));
            old.setFileTime(QDateTime::currentDateTime().addDays(-1),
                            QFileDevice::FileModificationTime);
        }
        {
            SaveDialogAnswer dialog(chosen);
            QuestionAnswer replace(QMessageBox::Yes);
            w->jpegInvert();
        }
        ASSERT_TRUE(w->snapshotPending) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return front.received.size() >= 1; }, 5000));
        front.received.clear();
        // Written between the request and the report, as an engine would; the "missing" and
        // "stale" cases skip this.
        if (c.writtenByEngine) writePicture(frontFile, Qt::red);

        Popups popups(w);
        sendCapturedReport();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popups.shown.isEmpty(); }, 5000)) << c.name;
        EXPECT_EQ(popups.shown, QStringList{c.message}) << c.name;
        EXPECT_FALSE(w->snapshotPending);
    }

    // With nothing pending the report does nothing.
    Popups popups(w);
    // The last loop case cleared the pending flag, so this report finds nothing to confirm and
    // must show nothing for 300 ms.
    sendCapturedReport();
    EXPECT_TRUE(holdsFor([&] { return popups.shown.isEmpty(); }, 300))
        << popups.shown.join(" | ").toStdString();
}

// The engines write "<name>_ch0" and "<name>_ch1", never the name typed: one
// question names those of them that are there before any is replaced, and
// "No" has nothing written.
TEST_F(SnapshotReport, AsksBeforeReplacingTheFilesTheEnginesWrite) {
    const struct {
        const char* name;
        QStringList before;
        QMessageBox::StandardButton answer;
        const char* question;  // none asked when null
        bool captured;
    } cases[] = {
        {"one",
         {"one_ch0.jpeg"},
         QMessageBox::No,
         "one_ch0.jpeg already exists.\nDo you want to replace it?",
         false},
        {"two",
         {"two_ch0.jpeg", "two_ch1.jpeg"},
         QMessageBox::No,
         "two_ch0.jpeg and two_ch1.jpeg already exist.\nDo you want to replace them?",
         false},
        {"rear",
         {"rear_ch1.jpeg"},
         QMessageBox::Yes,
         "rear_ch1.jpeg already exists.\nDo you want to replace it?",
         true},
        // The name typed is not written: it is no reason to ask.
        {"typed", {"typed.jpeg"}, QMessageBox::Yes, nullptr, true},
    };
    // Each case has its own name, so the files of earlier cases in the folder do not affect it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& file : c.before) writePicture(dir.path() + "/" + file, Qt::gray);
        front.received.clear();
        rear.received.clear();
        // Cleared because a captured case leaves it set with no report sent.
        w->snapshotPending = false;
        {
            SaveDialogAnswer dialog(dir.path() + "/" + c.name + ".jpeg");
            QuestionAnswer replace(c.answer);
            w->jpegInvert();
            // Checked inside the block, while the answerer that recorded the question still
            // exists.
            EXPECT_EQ(replace.asked, c.question ? QStringList{c.question} : QStringList());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return front.received.size() >= 2; }, 5000));
        QTest::qWait(100);
        const QString capture = kCaptureOpening + dir.path() + "/" + c.name;
        const QStringList frontWanted = {kPause, capture + "_ch0.jpeg\"", kPause};
        const QStringList rearWanted = {kPause, capture + "_ch1.jpeg\"", kPause};
        const QStringList nothing = {kPause, kPause};
        EXPECT_EQ(front.received, c.captured ? frontWanted : nothing);
        EXPECT_EQ(rear.received, c.captured ? rearWanted : nothing);
        EXPECT_EQ(w->snapshotPending, c.captured);
    }
}

TEST_F(SnapshotReport, ReportPausesCapturesAndOpensThePageOnTheCapturedPictures) {
    const QString front0 = korvFolder() + "/2015_3_7_9_5_3_3_ch0.jpeg";
    const QString rear0 = korvFolder() + "/2015_3_7_9_5_3_3_ch1.jpeg";
    const struct {
        const char* name;
        bool frontWritten;
        bool rearWritten;
        const char* message;
    } cases[] = {
        {"both pictures", true, true, nullptr},
        {"front only", true, false, nullptr},
        {"no picture", false, false, "Warning: This File cannot be written."},
    };
    // The same two paths are used in every case, since the recording's moment does not change.
    for (const auto& c : cases) {
        // A stale report of the same moment must not pass for this one.
        writePicture(front0, Qt::gray);
        writePicture(rear0, Qt::gray);
        front.received.clear();
        rear.received.clear();
        // Cleared so the wait after the report sees only a view this case opens.
        w->reportView = nullptr;
        // The previous case left the player paused for its report.
        w->playerState = FFMPEG_PLAYING_STATE;

        w->printReport();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return front.received.size() >= 2 && rear.received.size() >= 2; }, 5000));
        // Paused, and left paused for the report.
        EXPECT_EQ(front.received, (QStringList{kPause, kCaptureOpening + front0 + "\""})) << c.name;
        EXPECT_EQ(rear.received, (QStringList{kPause, kCaptureOpening + rear0 + "\""})) << c.name;
        EXPECT_TRUE(w->reportPending);
        EXPECT_EQ(w->reportImagePath, front0);
        // Twelve entries; the first three are the axis labels with an empty one between.
        ASSERT_EQ(w->reportData.size(), 12);
        EXPECT_EQ(w->reportData.mid(0, 3), (QStringList{"X axis", "", "Y axis"}));
        // The request removed the earlier picture, so only a picture written after it can confirm
        // this report.
        EXPECT_FALSE(QFile::exists(front0)) << c.name;

        if (c.frontWritten) writePicture(front0, Qt::red);
        if (c.rearWritten) writePicture(rear0, Qt::blue);
        Popups popups(w);
        sendCapturedReport();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return w->reportView || !popups.shown.isEmpty(); }, 10000));
        EXPECT_FALSE(w->reportPending);
        if (c.message) {
            EXPECT_EQ(popups.shown, QStringList{c.message}) << c.name;
            EXPECT_EQ(w->reportView, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(w->reportView, nullptr) << c.name;
        EXPECT_TRUE(w->reportView->isVisible());
        EXPECT_EQ(w->reportView->parent(), w);
        // The page lies beside the pictures and names them with "./" paths, so the folder holds
        // everything the page shows.
        EXPECT_EQ(w->reportView->pagePath(), korvFolder() + "/2015_3_7_9_5_3_3_ch0.html");
        const QString shown = w->reportView->ui.webView->page()->mainFrame()->toPlainText();
        EXPECT_TRUE(shown.contains("Accident Report")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("2015-03-07 09:05:03")) << shown.toStdString();
        QFile page(w->reportView->pagePath());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains("src=\"./2015_3_7_9_5_3_3_ch0.jpeg\""));
        // The rear picture appears on the page only when the rear engine wrote one.
        EXPECT_EQ(html.contains("src=\"./2015_3_7_9_5_3_3_ch1.jpeg\""), c.rearWritten) << c.name;
        w->reportView->close();
    }
}

TEST_F(SnapshotReport, NothingHappensWithoutAPictureOrAfterTheListEnded) {
    // Neither request does anything when stopped or at the end, nor when paused after the list
    // ended.
    for (FFMPEG_STATE state : {FFMPEG_STOPPED_STATE, FFMPEG_END_STATE}) {
        w->playerState = state;
        w->jpegInvert();
        w->printReport();
    }
    w->playerState = FFMPEG_PAUSED_STATE;
    w->endOfList = true;
    w->jpegInvert();
    w->printReport();
    // 200 ms with no command at the front port, and neither pending flag set.
    EXPECT_TRUE(holdsFor([&] { return front.received.isEmpty(); }, 200))
        << front.received.join(" | ").toStdString();
    EXPECT_FALSE(w->snapshotPending);
    EXPECT_FALSE(w->reportPending);
}

}  // namespace
