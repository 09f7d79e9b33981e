#pragma once

// Helpers for tests that work on a card folder: recordings as sparse files of
// a given size, and the message pop-ups a step or a test shows.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "TestFiles.h"
#include "shell/msg_popup.h"

// Runs the step and returns "title: text" of every pop-up it showed under
// the parent; each is closed as soon as it shows.
inline QStringList messagesDuring(QWidget* parent, const std::function<void()>& step) {
    QStringList shown;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (msg_popup* popup : parent->findChildren<msg_popup*>()) {
            if (!popup->isVisible()) continue;
            shown << popup->windowTitle() + ": " + popup->findChild<QLabel*>("text_label")->text();
            popup->reject();
        }
    });
    poll.start();
    step();
    return shown;
}

// Closes every message pop-up of the window as it shows and keeps
// "title: text" of each.
class Popups {
public:
    explicit Popups(QWidget* window) {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this, window] {
            for (msg_popup* popup : window->findChildren<msg_popup*>()) {
                if (!popup->isVisible()) continue;
                shown << popup->windowTitle() + ": " +
                             popup->findChild<QLabel*>("text_label")->text();
                popup->reject();
            }
        });
        poll.start();
    }
    QStringList shown;

private:
    QTimer poll;
};
