/*
 * Notice dialog of fixed form size. It ignores close requests until popupClose is called and
 * accepts each one after that.
 */
#include "loading_popup.h"

#include <QCloseEvent>
#include <QDebug>

#include "platform/ViewerLogging.h"

loading_popup::loading_popup(QWidget* parent) : QDialog(parent), closeAllowed(false) {
    ui.setupUi(this);
    setWindowFlags(Qt::Drawer);
    setFixedSize(geometry().width(), geometry().height());
}

loading_popup::~loading_popup() = default;

void loading_popup::popupClose() { closeAllowed = true; }

void loading_popup::closeEvent(QCloseEvent* event) {
    // Each close request is logged with its event type.
    qCDebug(velmorPopupLog, "event->type: %d", int(event->type()));
    if (closeAllowed)
        event->accept();
    else
        event->ignore();
}
