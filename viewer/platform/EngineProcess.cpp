#include "platform/EngineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace platform {
namespace {

// How often the end is looked for where the kernel has no pidfd.
constexpr int exitPollMs = 20;

int openPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // Close-on-exec by definition; works on a child that has already ended
    // but is not yet reaped.
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// The argument or environment vector of a spawn: the texts and the pointers
// into them, ending in a null.
class TextVector {
public:
    void add(QByteArray text) { texts.push_back(std::move(text)); }
    char** pointers() {
        list.clear();
        for (QByteArray& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list.data();
    }

private:
    std::vector<QByteArray> texts;
    std::vector<char*> list;
};

}  // namespace

bool EngineProcess::pidFdAllowed = true;

EngineProcess::EngineProcess(QObject* parent) : QObject(parent) {}

EngineProcess::~EngineProcess() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        // As QProcess does: a child that does not go even so (stuck in the
        // kernel) is left to the system after a long while.
        awaitExit(QDeadlineTimer(30000), nullptr);
    }
    stopWatchingExit();
    closeOutput();
}

void EngineProcess::setProcessEnvironment(const QProcessEnvironment& value) {
    environment = value;
    environmentSet = true;
}

bool EngineProcess::start(const QString& program, const QStringList& arguments) {
    if (pid > 0) {
        error = QStringLiteral("%1: a program of this object still runs").arg(program);
        return false;
    }
    stopWatchingExit();
    closeOutput();
    output.clear();

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = QStringLiteral("%1: no pipe: %2").arg(program, qt_error_string(errno));
        return false;
    }
    // Only the viewer's end of the pipe is non-blocking: the child's writes
    // block as they would into a terminal.
    ::fcntl(pipeFds[1], F_SETFL, 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output first: should the viewer have no standard input, the pipe may
    // take descriptor 0, which /dev/null replaces only after the copy.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Also what a library opened without close-on-exec stays out of the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif

    // The child starts with no signal blocked and with the default action for
    // SIGPIPE, whatever the viewer does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const QByteArray path = QFile::encodeName(program);
    TextVector argv;
    argv.add(path);
    for (const QString& argument : arguments) argv.add(argument.toLocal8Bit());
    TextVector envp;
    char** childEnvironment = environ;
    if (environmentSet) {
        for (const QString& entry : environment.toStringList()) envp.add(entry.toLocal8Bit());
        childEnvironment = envp.pointers();
    }

    pid_t child = 0;
    const int failure = path.contains('/')
                            ? ::posix_spawn(&child, path.constData(), &actions, &attributes,
                                            argv.pointers(), childEnvironment)
                            : ::posix_spawnp(&child, path.constData(), &actions, &attributes,
                                             argv.pointers(), childEnvironment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failure != 0) {
        ::close(pipeFds[0]);
        error = QStringLiteral("%1: %2").arg(program, qt_error_string(failure));
        return false;
    }

    pid = child;
    error.clear();
    outputFd = pipeFds[0];
    outputNotifier = new QSocketNotifier(outputFd, QSocketNotifier::Read, this);
    connect(outputNotifier, &QSocketNotifier::activated, this, [this] {
        if (readOutput()) emit readyReadStandardOutput();
    });
    watchExit();
    return true;
}

void EngineProcess::watchExit() {
    exitFd = pidFdAllowed ? openPidFd(pid) : -1;
    if (exitFd >= 0) {
        exitNotifier = new QSocketNotifier(exitFd, QSocketNotifier::Read, this);
        connect(exitNotifier, &QSocketNotifier::activated, this, [this] {
            if (reap()) announceEnd(false);
        });
        return;
    }
    exitPoll = new QTimer(this);
    connect(exitPoll, &QTimer::timeout, this, [this] {
        if (reap()) announceEnd(false);
    });
    exitPoll->start(exitPollMs);
}

// The watchers may be in the middle of their own signal: they go later.
void EngineProcess::stopWatchingExit() {
    if (exitNotifier) {
        exitNotifier->setEnabled(false);
        exitNotifier->deleteLater();
        exitNotifier = nullptr;
    }
    if (exitPoll) {
        exitPoll->stop();
        exitPoll->deleteLater();
        exitPoll = nullptr;
    }
    if (exitFd >= 0) ::close(exitFd);
    exitFd = -1;
}

bool EngineProcess::reap() {
    if (pid <= 0) return false;
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(pid, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) return false;
    if (reaped == pid && WIFEXITED(status)) {
        lastExitCode = WEXITSTATUS(status);
        lastExitStatus = QProcess::NormalExit;
    } else if (reaped == pid && WIFSIGNALED(status)) {
        lastExitCode = WTERMSIG(status);
        lastExitStatus = QProcess::CrashExit;
    } else {
        // Reaped by someone else (SIGCHLD ignored): how it ended is unknown,
        // and an unknown end counts as a failure.
        lastExitCode = -1;
        lastExitStatus = QProcess::CrashExit;
    }
    pid = 0;
    stopWatchingExit();
    return true;
}

// What the child wrote before it ended is read first (its pipe closes then,
// unless something the child started still holds it).
void EngineProcess::announceEnd(bool outputArrived) {
    if (readOutput() || outputArrived) emit readyReadStandardOutput();
    emit finished(lastExitCode, lastExitStatus);
}

bool EngineProcess::awaitExit(QDeadlineTimer deadline, bool* outputArrived) {
    for (;;) {
        if (reap()) return true;
        pollfd fds[2];
        nfds_t count = 0;
        if (exitFd >= 0) fds[count++] = {exitFd, POLLIN, 0};
        const nfds_t outputAt = count;
        if (outputFd >= 0) fds[count++] = {outputFd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        // Without a pidfd the end is looked for every few milliseconds.
        int timeout = left < 0 ? -1 : int(qMin<qint64>(left, 1 << 30));
        if (exitFd < 0) timeout = timeout < 0 ? 5 : qMin(timeout, 5);
        const int ready = ::poll(fds, count, timeout);
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0 && outputAt < count && fds[outputAt].revents != 0 && readOutput() &&
            outputArrived)
            *outputArrived = true;
    }
}

bool EngineProcess::waitForFinished(int msecs) {
    if (pid <= 0) return false;
    bool arrived = false;
    const bool ended = awaitExit(QDeadlineTimer(msecs), &arrived);
    if (ended) {
        announceEnd(arrived);
        return true;
    }
    if (arrived) emit readyReadStandardOutput();
    return false;
}

bool EngineProcess::readOutput() {
    if (outputFd < 0) return false;
    bool any = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(outputFd, buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, int(got));
            any = true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // The end of the output, or an error that will not pass.
        if (got == 0 || errno != EAGAIN) closeOutput();
        return any;
    }
}

void EngineProcess::closeOutput() {
    if (outputNotifier) {
        outputNotifier->setEnabled(false);
        outputNotifier->deleteLater();
        outputNotifier = nullptr;
    }
    if (outputFd >= 0) ::close(outputFd);
    outputFd = -1;
}

QByteArray EngineProcess::readAllStandardOutput() {
    QByteArray all;
    all.swap(output);
    return all;
}

void EngineProcess::terminate() {
    if (pid > 0) ::kill(pid, SIGTERM);
}

void EngineProcess::kill() {
    if (pid > 0) ::kill(pid, SIGKILL);
}

}  // namespace platform
