/*
 * Drives the brightness and contrast pop-up against two UDP sockets bound to the engines' command
 * ports, so each test sees which command texts the pop-up sends. The tests fix the form's size,
 * ranges and texts, and how each way of leaving it treats the moved sliders: closing restores the
 * stored values and resends them to both engines, while OK and Escape keep the new values and send
 * nothing. A last test checks that translating the form leaves the numeric value labels alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTranslator>
#include <QUdpSocket>

#include "EngineProtocol.h"
#include "shell/adjust_popup.h"

namespace {

// Listens where the two engines listen for commands.
class Engines {
public:
    // When another process holds a port the bind fails; this is reported, but the test goes on, so
    // its later checks of received commands fail as well.
    Engines() {
        EXPECT_TRUE(front.bind(QHostAddress::LocalHost, protocol::kFrontCommandPort))
            << "port 4444 is taken";
        EXPECT_TRUE(rear.bind(QHostAddress::LocalHost, protocol::kRearCommandPort))
            << "port 5555 is taken";
    }

    // Every datagram that arrived at each port, waiting a little for stragglers.
    std::pair<QStringList, QStringList> received() {
        // Datagrams on the loopback address arrive asynchronously, so the wait lets the event loop
        // and the sockets collect them before they are drained.
        QTest::qWait(100);
        return {read(front), read(rear)};
    }

private:
    static QStringList read(QUdpSocket& socket) {
        QStringList texts;
        while (socket.hasPendingDatagrams()) {
            // Each datagram is read whole into a buffer of its own size, so each command becomes
            // one list entry.
            QByteArray data(int(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(data.data(), data.size());
            texts << QString::fromLatin1(data);
        }
        return texts;
    }

    QUdpSocket front, rear;
};

// The pop-up as its opener leaves it: open at 50/50, then the user moved the
// sliders to 80/30.
void openAndMove(adjust_popup& popup) {
    popup.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // The stored values are what closing restores, which is where the 50/50 in the later checks
    // comes from.
    popup.storedBrightness = popup.ui.brightnessSlider->value();
    popup.storedContrast = popup.ui.contrasrSlider->value();
    popup.ui.brightnessSlider->setValue(80);
    popup.ui.contrasrSlider->setValue(30);
}

TEST(AdjustPopup, Form) {
    adjust_popup popup(nullptr);
    EXPECT_EQ(popup.minimumSize(), QSize(400, 145));
    EXPECT_EQ(popup.maximumSize(), QSize(400, 145));
    // Masking with Qt::WindowType_Mask drops the hint flags, so only the window type is compared.
    EXPECT_EQ(popup.windowFlags() & Qt::WindowType_Mask, Qt::Drawer);
    EXPECT_EQ(popup.windowTitle(), QString("Adjust Video Quality"));
    EXPECT_EQ(popup.objectName(), QString("adjustVideo_dialog"));
    for (QSlider* slider : {popup.ui.brightnessSlider, popup.ui.contrasrSlider}) {
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 100);
        EXPECT_EQ(slider->value(), 50);
    }
    EXPECT_EQ(popup.ui.okButton->text(), QString("OK"));
    EXPECT_EQ(popup.ui.defaultButton->text(), QString("Default"));
    EXPECT_EQ(popup.ui.brightness_text->text(), QString("Brightness"));
    EXPECT_EQ(popup.ui.contrast_text->text(), QString("Contrast"));
}

TEST(AdjustPopup, CloseButtonRestoresAndResendsToBothEngines) {
    Engines engines;
    adjust_popup popup(nullptr);
    openAndMove(popup);

    // close() brings the sliders back from 80/30 to the stored 50/50, and the value labels follow
    // the sliders.
    EXPECT_TRUE(popup.close());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.ui.brightnessSlider->value(), 50);
    EXPECT_EQ(popup.ui.contrasrSlider->value(), 50);
    EXPECT_EQ(popup.ui.brightnessLabel->text(), QString("50"));
    EXPECT_EQ(popup.ui.contrastLabel->text(), QString("50"));
    // Sent whether or not anything plays.
    const auto [front, rear] = engines.received();
    EXPECT_EQ(front, QStringList({"brightness 50", "contrast 50"}));
    EXPECT_EQ(rear, QStringList({"brightness 50", "contrast 50"}));
}

TEST(AdjustPopup, OkAndEscapeKeepTheNewValues) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Escape");
        Engines engines;
        adjust_popup popup(nullptr);
        openAndMove(popup);

        // OK accepts and Escape rejects, yet both leave the sliders at 80/30 and send no command,
        // unlike close().
        if (ok)
            QTest::mouseClick(popup.ui.okButton, Qt::LeftButton);
        else
            QTest::keyClick(&popup, Qt::Key_Escape);
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(popup.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(popup.ui.brightnessSlider->value(), 80);
        EXPECT_EQ(popup.ui.contrasrSlider->value(), 30);
        const auto [front, rear] = engines.received();
        EXPECT_EQ(front, QStringList());
        EXPECT_EQ(rear, QStringList());
    }
}

TEST(AdjustPopup, BlockedCloseStillRestores) {
    Engines engines;
    adjust_popup popup(nullptr);
    openAndMove(popup);
    // After adjustClose() the pop-up refuses to close, yet the checks below show that it still
    // restores the values and resends them.
    popup.adjustClose();

    EXPECT_FALSE(popup.close());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.ui.brightnessSlider->value(), 50);
    EXPECT_EQ(engines.received().first, QStringList({"brightness 50", "contrast 50"}));
}

// Translates every text of the form's context, so a switch is visible.
class MarkingTranslator : public QTranslator {
public:
    // Puts a leading "~" only on texts of the form's own context and returns an empty string for
    // every other context, so Qt keeps the source text there.
    QString translate(const char* context, const char* source, const char*, int) const override {
        return QString(context) == "adjustVideo_dialog" ? QString("~") + source : QString();
    }
    // Qt skips a translator that reports itself empty, so this keeps it consulted.
    bool isEmpty() const override { return false; }
};

// With the sliders at 64 and 7, the checks show whether the value labels keep those numbers when
// the form's texts are translated again.
TEST(AdjustPopup, LanguageSwitchKeepsTheValueLabels) {
    adjust_popup popup(nullptr);
    popup.ui.brightnessSlider->setValue(64);
    popup.ui.contrasrSlider->setValue(7);

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    popup.updateValueLabels();
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(popup.windowTitle(), QString("~Adjust Video Quality"));
    EXPECT_EQ(popup.ui.brightness_text->text(), QString("~Brightness"));
    EXPECT_EQ(popup.ui.okButton->text(), QString("~OK"));
    EXPECT_EQ(popup.ui.brightnessLabel->text(), QString("64"));
    EXPECT_EQ(popup.ui.contrastLabel->text(), QString("7"));
}

}  // namespace
