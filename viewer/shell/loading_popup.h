#pragma once

#include <QDialog>

#include "ui_loading_popup.h"

class QCloseEvent;

// Modeless notice shown while a recording is copied for playing. It refuses
// every close request until the viewer allows it with popupClose().
class loading_popup : public QDialog {
    Q_OBJECT

public:
    explicit loading_popup(QWidget* parent);
    ~loading_popup() override;

public slots:
    void popupClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui_loading_popup ui;
    bool closeAllowed;
};
