#include "platform/QuitSignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

int signalPair[2] = {-1, -1};

// Only what is safe inside a signal handler: one byte into the pair.
void onQuitSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPair[0], &byte, 1);
    errno = saved;
}

}  // namespace

bool closeWindowsOnQuitSignals(QObject* context) {
    if (signalPair[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPair) != 0) {
        signalPair[0] = signalPair[1] = -1;
        return false;
    }
    auto* notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char bytes[16];
        while (::read(signalPair[1], bytes, sizeof bytes) > 0) {
        }
        QApplication::closeAllWindows();
        // Also ends the loop of a modal dialog that did not close.
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

}  // namespace platform
