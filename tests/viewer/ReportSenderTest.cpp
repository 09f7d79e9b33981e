#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <csignal>
#include <cstring>
#include <vector>

#include "AnotherUser.h"
#include "EngineProtocol.h"
#include "Wait.h"
#include "platform/UdpPortOwner.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/adjust_popup.h"
#include "shell/msg_popup.h"

namespace {

// The tables themselves are read by the shared PortOwner (its own tests);
// here the viewer's side of it.
TEST(ReportSender, TheOwnerOfTheSendingSocketComesFromTheKernelTables) {
    // A socket of this process is its own user's; once closed it is nobody's.
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const quint16 port = socket.localPort();
    EXPECT_TRUE(platform::isOwnUsersSender(QHostAddress::LocalHost, port));
    socket.close();
    EXPECT_FALSE(platform::isOwnUsersSender(QHostAddress::LocalHost, port));
}

TEST(ReportSender, ReportsFromAnotherUsersSocketAreIgnored) {
    if (!another_user::available()) GTEST_SKIP() << "needs the right to send as another user";
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QSlider* slider = window.ui.videoSeek_horizontalSlider;
    const int maximum = slider->maximum();

    // Another local user; its socket stays open while the viewer looks. Each
    // report ends in its NUL.
    using namespace std::string_literals;
    another_user::Sender sender(
        {{protocol::kPositionReportPort, protocol::report::kDurationPrefix + "99000000\0"s},
         {protocol::kStateReportPort, protocol::report::kPlaying + "\0"s}});
    ASSERT_TRUE(sender.started());
    EXPECT_TRUE(holdsFor(
        [&] { return slider->maximum() == maximum && window.playerState != FFMPEG_PLAYING_STATE; },
        1000));
    sender.stop();

    // The same report from the own user's socket is taken.
    QUdpSocket own;
    own.writeDatagram(QByteArray(protocol::report::kDurationPrefix) + "99000000" + '\0',
                      QHostAddress::LocalHost, protocol::kPositionReportPort);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->maximum() == 99000; }, 3000));
}

// A notification that finds nothing waiting (on a busy machine the datagram
// can be gone by the time the window looks) must not leave the report socket
// deaf: the next report is still read.
TEST(ReportSender, AReportAfterANotificationWithNothingWaitingIsStillRead) {
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QSlider* slider = window.ui.videoSeek_horizontalSlider;
    QUdpSocket* reports = window.positionReportSocket;

    // Something takes the first datagram from under the window just before it
    // reads: the window's own handler then runs with nothing waiting.
    bool takeNext = true;
    QObject::disconnect(reports, &QUdpSocket::readyRead, &window, nullptr);
    QObject::connect(reports, &QUdpSocket::readyRead, [&] {
        if (!takeNext) return;
        takeNext = false;
        char buffer[64];
        (void)recv(int(reports->socketDescriptor()), buffer, sizeof buffer, MSG_DONTWAIT);
    });
    QObject::connect(reports, &QUdpSocket::readyRead, &window,
                     &Velmor_MediaPlayer::processPendingDatagramsFromBasicPlayerWithTime);

    QUdpSocket own;
    own.writeDatagram(QByteArray(protocol::report::kDurationPrefix) + "50000000" + '\0',
                      QHostAddress::LocalHost, protocol::kPositionReportPort);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !takeNext; }, 5000));
    EXPECT_NE(slider->maximum(), 50000);

    own.writeDatagram(QByteArray(protocol::report::kDurationPrefix) + "99000000" + '\0',
                      QHostAddress::LocalHost, protocol::kPositionReportPort);
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->maximum() == 99000; }, 5000));
}

// A process of another local user (nobody) that holds UDP ports on the
// loopback address and, when asked, tells how many datagrams reached them.
using ForeignPorts = another_user::HeldPorts;

// The report ports taken by another user before the viewer starts: it says
// so and ends, as a second viewer does, instead of showing pictures it could
// never be told about.
TEST(ReportSender, ReportPortsHeldByAnotherUserEndTheViewerWithAMessage) {
    if (!another_user::available())
        GTEST_SKIP() << "needs the right to hold the ports as another user";
    ForeignPorts foreign{protocol::kPositionReportPort, protocol::kStateReportPort};
    ASSERT_TRUE(foreign.holding);
    QStringList shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* popup = qobject_cast<msg_popup*>(widget);
            if (!popup || !popup->isVisible()) continue;
            shown << popup->windowTitle() + ": " + popup->findChild<QLabel*>("text_label")->text();
            popup->reject();
        }
    });
    poll.start();
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(shown, QStringList{"Warning: Velmor Player cannot start:\nanother program uses\n"
                                 "its report ports (7777, 9999)."});
    EXPECT_EQ(window.dispFileThread, nullptr) << "a viewer that ends starts no copy thread";
}

// Commands go only to a port that a socket of the viewer's own user holds:
// another user's socket on an engine's port hears nothing (capture paths
// included), and a recording whose engine it holds the port of is not played.
TEST(ReportSender, CommandsGoOnlyToPortsOfTheOwnUser) {
    if (!another_user::available())
        GTEST_SKIP() << "needs the right to hold the ports as another user";
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    {
        ForeignPorts foreign{protocol::kFrontCommandPort, protocol::kRearCommandPort};
        ASSERT_TRUE(foreign.holding);
        window.channelFile[0] = "/card/recording/2015_03_02_10_00_00_ch0.avi";
        window.channelFile[1] = "/card/recording/2015_03_02_10_00_00_ch1.avi";
        window.playerShow();  // "show" to both engines
        window.adjustPopup->sendToFrontPlayer("brightness 50");
        window.adjustPopup->sendToRearPlayer("contrast 50");
        QTest::qWait(300);
        EXPECT_EQ(foreign.received(), 0);
    }
    {
        ForeignPorts foreign{protocol::kFrontCommandPort};
        ASSERT_TRUE(foreign.holding);
        window.channelFile[0] = "/card/recording/2015_03_02_10_00_00_ch0.avi";
        window.channelFile[1].clear();
        QStringList shown;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (msg_popup* popup : window.findChildren<msg_popup*>()) {
                if (!popup->isVisible()) continue;
                shown << popup->findChild<QLabel*>("text_label")->text();
                popup->reject();
            }
        });
        poll.start();
        window.makeDispFileComplete();
        EXPECT_EQ(shown,
                  QStringList{
                      "Another user's program holds\nport 4444: the recording\ncannot be played."});
        EXPECT_EQ(window.mainProcess, nullptr);
        EXPECT_TRUE(window.channelFile[0].isEmpty());
    }
    // The own user's ports get the commands.
    QUdpSocket front;
    ASSERT_TRUE(front.bind(QHostAddress(QHostAddress::LocalHost), protocol::kFrontCommandPort));
    window.channelFile[0] = "/card/recording/2015_03_02_10_00_00_ch0.avi";
    window.playerShow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return front.hasPendingDatagrams(); }, 3000));
}

}  // namespace
