#include "IntroHint.h"

#include <QEvent>

IntroHint::IntroHint(QWidget* videoArea) : QLabel(videoArea) {
    setObjectName(QStringLiteral("introHint"));
    // The area's sheet (its picture and white border) reaches its children;
    // the line draws neither, only its grey words.
    setStyleSheet(
        QStringLiteral("border-image: url(\"\");\nborder: 0px;\n"
                       "background: transparent;\ncolor: rgb(165, 165, 165);"));
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    videoArea->installEventFilter(this);
    fitToArea();
}

bool IntroHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) fitToArea();
    return QLabel::eventFilter(watched, event);
}

// Below the camera's name, across most of the width, a twentieth of the
// area's height high.
void IntroHint::fitToArea() {
    const QWidget* area = parentWidget();
    const int w = area->width(), h = area->height();
    setGeometry(qRound(w * 0.06), qRound(h * 0.69), qRound(w * 0.88), qRound(h * 0.1));
    QFont f = font();
    f.setPixelSize(qMax(6, qRound(h * 0.05)));
    setFont(f);
}
