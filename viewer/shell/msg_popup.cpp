/*
 * Modal message box whose title follows the message kind and whose label shows the given text.
 */
#include "msg_popup.h"

msg_popup::msg_popup(QWidget* parent) : QDialog(parent) {
    ui.setupUi(this);
    // The fixed size is taken from the form's geometry after setupUi.
    setFixedSize(geometry().width(), geometry().height());
    setWindowFlags(Qt::Drawer);
}

msg_popup::~msg_popup() = default;

void msg_popup::showMessage(int kind, const QString& text) {
    QString title;
    switch (kind) {
        case CriticalErrorMessage:
            title = tr("Critical Error");
            break;
        case InformationMessage:
            title = tr("Information");
            break;
        case QuestionMessage:
            title = tr("Question");
            break;
        case WarningMessage:
            title = tr("Warning");
            break;
        default:
            break;
    }
    setWindowTitle(title);
    ui.text_label->setText(text);
    // Blocks in a local event loop until the dialog closes; the dialog's result is not returned.
    exec();
}
