#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>

#include "platform/QuitSignals.h"
#include "shell/StartupGeometry.h"
#include "shell/Velmor_MediaPlayer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);

    const QStringList styles = QStyleFactory::keys();
    if (!styles.isEmpty()) QApplication::setStyle(styles.last());

    auto* window = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    if (window->isDuplicateInstance()) {
        // The window has closed itself after its warning; nothing is shown.
        delete window;
        return 0;
    }

    const QList<QScreen*> screens = QGuiApplication::screens();
    const QRect available =
        screens.isEmpty() ? QRect(0, 0, 1024, 576) : screens.first()->availableGeometry();
    const QRect geometry = initialWindowGeometry(available, window->baseSize());
    window->move(geometry.topLeft());
    window->resize(geometry.size());
    window->setNormalPosition(geometry.x(), geometry.y());
    window->setGeometry(geometry.x(), geometry.y(), window->width(), window->height());
    window->show();

    // A logout or Ctrl+C ends the viewer as its close button does.
    platform::closeWindowsOnQuitSignals(&app);
    QPointer<Velmor_MediaPlayer> running(window);
    const int result = QApplication::exec();
    // Closed by a signal the window may not have been deleted yet; its
    // destructor ends the engines and removes the display copies.
    delete running.data();
    return result;
}
