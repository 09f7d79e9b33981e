#pragma once

// Watches a backup copy from outside: the label of every progress window it
// shows, the title and text of every message box (answered with Ok as soon as
// it shows), a progress window to abort once a condition holds, and the
// folder dialog, which a callback answers.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "Printers.h"

class CopyWatch : public QObject {
public:
    CopyWatch() {
        qApp->installEventFilter(this);
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start();
    }
    ~CopyWatch() override { qApp->removeEventFilter(this); }

    QStringList progressLabels;
    QStringList messages;  // "title: text"
    // Asked while a progress window shows; true aborts it.
    std::function<bool(QProgressDialog*)> abortWhen;
    // Must accept or reject the dialog.
    std::function<void(QFileDialog*)> answerFolderDialog;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* progress = qobject_cast<QProgressDialog*>(object))
                progressLabels << progress->labelText();
        }
        return false;
    }

private:
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            if (auto* box = qobject_cast<QMessageBox*>(window)) {
                messages << box->windowTitle() + ": " + box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto* folders = qobject_cast<QFileDialog*>(window)) {
                if (answerFolderDialog) answerFolderDialog(folders);
            } else if (auto* progress = qobject_cast<QProgressDialog*>(window)) {
                if (abortWhen && !progress->wasCanceled() && abortWhen(progress))
                    progress->cancel();
            }
        }
    }

    QTimer poll;
};
