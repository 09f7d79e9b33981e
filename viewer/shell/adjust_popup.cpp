/*
 * Brightness and contrast dialog that sends command datagrams to both engines on the local host.
 * The opener sets storedBrightness and storedContrast. closeEvent puts those values back and sends
 * them, then accepts or ignores the close according to closeBlocked.
 */
#include "adjust_popup.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHostAddress>
#include <QUdpSocket>

#include "platform/EngineCommands.h"
#include "platform/EngineLink.h"
#include "platform/UdpPortOwner.h"
#include "platform/ViewerLogging.h"

adjust_popup::adjust_popup(QWidget* parent) : QDialog(parent), closeBlocked(false) {
    ui.setupUi(this);
    setWindowFlags(Qt::Drawer);
    // The size the form gave the dialog becomes fixed.
    setFixedSize(geometry().width(), geometry().height());
    // The sockets are children of the dialog and are deleted with it.
    frontSocket = new QUdpSocket(this);
    rearSocket = new QUdpSocket(this);
}

adjust_popup::~adjust_popup() { qCDebug(velmorPopupLog, "event->type: %d", 2); }

// Only to a port of the viewer's own user, as the main window sends.
void adjust_popup::sendToFrontPlayer(const QString& command) {
    // When the port check fails, the command is dropped without notice.
    if (platform::isOwnUsersPort(QHostAddress(QHostAddress::LocalHost), engine::frontCommandPort))
        frontSocket->writeDatagram(engine::datagram(command), QHostAddress::LocalHost,
                                   engine::frontCommandPort);
}

void adjust_popup::sendToRearPlayer(const QString& command) {
    if (platform::isOwnUsersPort(QHostAddress(QHostAddress::LocalHost), engine::rearCommandPort))
        rearSocket->writeDatagram(engine::datagram(command), QHostAddress::LocalHost,
                                  engine::rearCommandPort);
}

void adjust_popup::updateValueLabels() {
    ui.retranslateUi(this);
    // These are set after retranslateUi, so the values are the last texts the labels get.
    ui.brightnessLabel->setText(QString("%1").arg(ui.brightnessSlider->value()));
    ui.contrastLabel->setText(QString("%1").arg(ui.contrasrSlider->value()));
}

void adjust_popup::adjustClose() { closeBlocked = true; }

void adjust_popup::closeEvent(QCloseEvent* event) {
    // setValue() does not reach the main window's slots, which follow the
    // user's slider actions only; so the engines are told here.
    ui.brightnessSlider->setValue(storedBrightness);
    ui.contrasrSlider->setValue(storedContrast);
    ui.brightnessLabel->setText(QString::asprintf("%d", storedBrightness));
    ui.contrastLabel->setText(QString::asprintf("%d", storedContrast));

    // The sliders now hold the stored values, so these commands send the values from the moment of
    // opening to both engines.
    const QString brightness = engine::brightness(ui.brightnessSlider->value());
    sendToFrontPlayer(brightness);
    sendToRearPlayer(brightness);
    const QString contrast = engine::contrast(ui.contrasrSlider->value());
    sendToFrontPlayer(contrast);
    sendToRearPlayer(contrast);

    // The values are restored and sent before this test, so this happens even when the close is
    // refused.
    if (closeBlocked)
        event->ignore();
    else
        event->accept();
}
