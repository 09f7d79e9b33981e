// What new engines are given when a recording starts: nothing when its copy
// failed, the mute the button shows, and a volume set while they did not play
// once they play again; and how the engines' requests to get in step are
// answered.
#include <gtest/gtest.h>

#include <QDir>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include "CardTestSupport.h"
#include "CommandPorts.h"
#include "EngineProtocol.h"
#include "Wait.h"
#include "shell/FileHandleThread.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/loading_popup.h"

namespace {

constexpr qint64 MiB = 1048576;

class EngineStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The engines started here need no sound device.
        qputenv("SDL_AUDIODRIVER", "dummy");
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.driveProbe = [](const QString&) { return platform::DriveInfo{}; };
        // A pair the engines cannot play: they end at once, which keeps this
        // about what they are sent.
        makeRecording(card.path() + "/recording/normal/2015_03_02_10_00_00_ch0.avi", 2 * MiB);
        makeRecording(card.path() + "/recording/normal/2015_03_02_10_00_00_ch1.avi", MiB);
        window.openRecordingFolder(card.path() + "/recording");
        ASSERT_EQ(window.categoryCounts[0], 1);
        window.currentCategory = 0;
    }

    void TearDown() override { QDir(window.tempFolder + "/disp0.avi").removeRecursively(); }

    // Plays row 0 and returns the messages shown until the copies are done.
    QStringList playAndWait() {
        return messagesDuring(&window, [&] {
            window.playFileAt(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window.loadPending; }, 30000));
            // Whatever follows the engines' start is handled too.
            QTest::qWait(300);
        });
    }

    QTemporaryDir card;
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
};

TEST_F(EngineStart, ACopyThatFailedStartsNoEngine) {
    // An old front copy that cannot be removed.
    window.dispFileThread->setRemoveTimeout(300);
    ASSERT_TRUE(QDir().mkpath(window.tempFolder + "/disp0.avi/held"));

    const QStringList shown = playAndWait();
    EXPECT_EQ(shown,
              QStringList("Warning: The recording cannot be copied\nto the temporary folder."));
    EXPECT_EQ(window.mainProcess, nullptr);
    EXPECT_EQ(window.subProcess, nullptr);
    EXPECT_TRUE(window.channelFile[0].isEmpty());
    EXPECT_TRUE(window.channelFile[1].isEmpty());
    for (loading_popup* popup : window.findChildren<loading_popup*>())
        EXPECT_FALSE(popup->isVisible());
    // The viewer stays usable: another choice, or play to try again.
    EXPECT_EQ(window.playerState, FFMPEG_STOPPED_STATE);
    EXPECT_TRUE(window.ui.allRec_tableWidget->isEnabled());
    EXPECT_TRUE(window.ui.playpause_button->isEnabled());
}

TEST_F(EngineStart, NewEnginesGetTheMuteTheButtonShows) {
    CommandPorts ports;
    for (bool muted : {true, false}) {
        window.soundMuted = muted;
        playAndWait();
        const QStringList front = ports.frontCommands();
        const QStringList rear = ports.rearCommands();
        EXPECT_EQ(front.count(protocol::command::kMute), muted ? 1 : 0)
            << front.join('|').toStdString();
        EXPECT_EQ(rear.count(protocol::command::kMute), muted ? 1 : 0)
            << rear.join('|').toStdString();
        EXPECT_TRUE(front.contains("brightness 50"));
        EXPECT_EQ(window.soundMuted, muted);
    }
}

TEST_F(EngineStart, AVolumeSetWhilePausedIsSentWhenPlayResumes) {
    CommandPorts ports;
    window.channelFile[0] = "front_ch0.avi";
    window.channelFile[1] = "rear_ch1.avi";
    window.playerState = FFMPEG_PAUSED_STATE;
    window.ui.volumeSlider->setValue(40);
    QStringList sent;
    EXPECT_TRUE(holdsFor(
        [&] {
            sent = ports.frontCommands();
            return sent.isEmpty();
        },
        100))
        << sent.join(" | ").toStdString();

    // The front engine reports that it plays again, twice.
    QUdpSocket engine;
    for (int n = 0; n < 2; ++n) {
        engine.writeDatagram(QByteArray(protocol::report::kPlaying) + '\0', QHostAddress::LocalHost,
                             protocol::kStateReportPort);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window.playerState == FFMPEG_PLAYING_STATE; }, 15000));
        QTest::qWait(200);
        const QStringList expected = n == 0 ? QStringList("volume 40") : QStringList();
        EXPECT_EQ(ports.frontCommands(), expected) << n;
        EXPECT_EQ(ports.rearCommands(), expected) << n;
        window.playerState = FFMPEG_PAUSED_STATE;
    }
}

// Both engines ask to get in step at once (back to normal speed): the burst
// gets one answer, "pause", "seek", "pause" to each; a request that comes
// later is a new one.
TEST_F(EngineStart, ABurstOfRequestsToGetInStepGetsOneAnswer) {
    CommandPorts ports;
    window.channelFile[0] = "front_ch0.avi";
    window.channelFile[1] = "rear_ch1.avi";
    window.playerState = FFMPEG_PLAYING_STATE;
    window.ui.videoSeek_horizontalSlider->setRange(0, 60000);
    window.ui.videoSeek_horizontalSlider->setValue(12000);
    QUdpSocket engine;
    const QByteArray request = QByteArray(protocol::report::kPlayingMakeSync) + '\0';
    const QStringList answer{protocol::command::kPause, "seek 12000", protocol::command::kPause};
    for (int n = 0; n < 2; ++n) {
        engine.writeDatagram(request, QHostAddress::LocalHost, protocol::kStateReportPort);
        engine.writeDatagram(request, QHostAddress::LocalHost, protocol::kStateReportPort);
        QTest::qWait(300);
        EXPECT_EQ(ports.frontCommands(), answer) << n;
        EXPECT_EQ(ports.rearCommands(), answer) << n;
        QTest::qWait(1000);
    }
}

}  // namespace
