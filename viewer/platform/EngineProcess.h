#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

namespace platform {

// A child program (the viewer's engines) started with posix_spawn: unlike
// QProcess's fork, the viewer's large address space is not copied, so the
// start costs the calling thread little and the child runs at once. The end
// is watched through a pidfd in the event loop (on kernels without one, by
// polling waitpid on a timer), never through SIGCHLD.
//
// The child reads /dev/null, writes its standard output into a pipe that this
// object reads, and its errors to the viewer's own standard error. It gets no
// other descriptor of the viewer. An object that is destroyed while its child
// runs kills the child and waits for it, so no zombie is left.
//
// Names and meanings follow QProcess where they overlap.
class EngineProcess : public QObject {
    Q_OBJECT

public:
    explicit EngineProcess(QObject* parent = nullptr);
    ~EngineProcess() override;

    // The child's whole environment; unset, it inherits the viewer's.
    void setProcessEnvironment(const QProcessEnvironment& environment);

    // Starts `program` (a path, or a name looked up in PATH) with `arguments`.
    // Returns once the program runs or has failed to start; on failure
    // errorString() says why and finished() is not emitted, as with QProcess.
    // False also while a child of this object still runs.
    bool start(const QString& program, const QStringList& arguments);

    bool isRunning() const { return pid > 0; }
    // 0 when no child runs.
    qint64 processId() const { return pid; }
    QString errorString() const { return error; }
    // The exit code of a normal exit; the signal's number after a crash.
    int exitCode() const { return lastExitCode; }
    QProcess::ExitStatus exitStatus() const { return lastExitStatus; }

    QByteArray readAllStandardOutput();

    // SIGTERM and SIGKILL; nothing once the child has ended.
    void terminate();
    void kill();

    // Waits up to `msecs` (-1: without limit) for the child to end, reading
    // its output meanwhile; emits finished() before it returns true. False on
    // time out or when no child runs.
    bool waitForFinished(int msecs = 30000);

    // Whether the end is watched through a pidfd where the kernel has them;
    // a test turns it off to check the way without.
    static bool pidFdAllowed;

signals:
    void readyReadStandardOutput();
    // The child has ended and is reaped.
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void watchExit();
    void stopWatchingExit();
    // Reaps the child if it has ended; true then.
    bool reap();
    // Waits for the child to end and reaps it, reading its output; true once
    // reaped, false when the deadline passed first.
    bool awaitExit(QDeadlineTimer deadline, bool* outputArrived);
    // Reads what the pipe holds now; true when anything came.
    bool readOutput();
    void closeOutput();
    // Emits what an ended child leaves: its last output and finished().
    void announceEnd(bool outputArrived);

    pid_t pid = 0;
    int exitFd = -1;  // pidfd of the child, -1 without
    int outputFd = -1;
    QSocketNotifier* exitNotifier = nullptr;
    QSocketNotifier* outputNotifier = nullptr;
    QTimer* exitPoll = nullptr;
    QByteArray output;
    bool environmentSet = false;
    QProcessEnvironment environment;
    QString error;
    int lastExitCode = 0;
    QProcess::ExitStatus lastExitStatus = QProcess::NormalExit;
};

}  // namespace platform
