#pragma once

#include <QDialog>

#include "ui_msg_popup.h"

// The viewer's own modal message box: one centred text and an "Ok" button,
// titled by the kind of message.
class msg_popup : public QDialog {
    Q_OBJECT

public:
    // Message kinds; any other value gives an empty title.
    enum {
        CriticalErrorMessage = 0,
        InformationMessage = 1,
        QuestionMessage = 2,
        WarningMessage = 3,
    };

    explicit msg_popup(QWidget* parent);
    ~msg_popup() override;

    // Shows the already translated text modally; returns when the pop-up closes.
    void showMessage(int kind, const QString& text);

private:
    Ui_msg_popup ui;
};
