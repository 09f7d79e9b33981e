// The viewer's engine processes: small shell programs started as the engines
// are, their output, exit codes and crashes, both with the pidfd watch and
// with the timer the viewer falls back to where the kernel has no pidfd, and
// what the child starts with (its environment, descriptors and signals).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

#include "platform/EngineProcess.h"

using platform::EngineProcess;

namespace {

constexpr int deadlineMs = 30000;

// The one end the object reported, and the output it had delivered through
// readyReadStandardOutput by then.
struct Ending {
    int count = 0;
    int exitCode = -100;
    QProcess::ExitStatus status = QProcess::NormalExit;
    QByteArray outputBefore;
};

// Records what `process` reports; the output is taken as the viewer takes it,
// in the readyReadStandardOutput slot.
void record(EngineProcess& process, QByteArray& output, Ending& ending) {
    QObject::connect(&process, &EngineProcess::readyReadStandardOutput, &process,
                     [&] { output += process.readAllStandardOutput(); });
    QObject::connect(&process, &EngineProcess::finished, &process,
                     [&](int code, QProcess::ExitStatus status) {
                         ++ending.count;
                         ending.exitCode = code;
                         ending.status = status;
                         ending.outputBefore = output;
                     });
}

bool reaped(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) < 0 && errno == ECHILD; }

// Runs every case with the pidfd watch and with the timer.
class EngineProcessWatch : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { EngineProcess::pidFdAllowed = GetParam(); }
    void TearDown() override { EngineProcess::pidFdAllowed = true; }
};

TEST_P(EngineProcessWatch, ReportsOutputAndEndOnce) {
    const struct {
        const char* what;
        const char* script;
        QByteArray output;
        QProcess::ExitStatus status;
        int exitCode;
    } cases[] = {
        {"exit code", "echo x; exit 3", "x\n", QProcess::NormalExit, 3},
        {"clean exit", "exit 0", "", QProcess::NormalExit, 0},
        {"crash", "echo y; kill -9 $$", "y\n", QProcess::CrashExit, SIGKILL},
        // More than a pipe holds: the child must not block on a full pipe.
        {"much output", "head -c 300000 /dev/zero; exit 1", QByteArray(300000, '\0'),
         QProcess::NormalExit, 1},
    };
    for (const auto& c : cases) {
        for (const bool inEventLoop : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (inEventLoop ? ", event loop" : ", waited for"));
            EngineProcess process;
            QByteArray output;
            Ending ending;
            record(process, output, ending);
            ASSERT_TRUE(process.start("/bin/sh", {"-c", c.script}))
                << qPrintable(process.errorString());
            const pid_t pid = pid_t(process.processId());
            EXPECT_GT(pid, 0);
            if (inEventLoop)
                EXPECT_TRUE(QTest::qWaitFor([&] { return ending.count > 0; }, deadlineMs));
            else
                EXPECT_TRUE(process.waitForFinished(deadlineMs));
            // Also the event loop after a wait reports nothing twice.
            QTest::qWait(100);
            EXPECT_EQ(ending.count, 1);
            EXPECT_EQ(ending.status, c.status);
            EXPECT_EQ(ending.exitCode, c.exitCode);
            EXPECT_EQ(process.exitStatus(), c.status);
            EXPECT_EQ(process.exitCode(), c.exitCode);
            EXPECT_EQ(ending.outputBefore.size(), c.output.size());
            EXPECT_TRUE(ending.outputBefore == c.output);
            EXPECT_FALSE(process.isRunning());
            EXPECT_EQ(process.processId(), 0);
            EXPECT_TRUE(reaped(pid)) << "left a zombie";
        }
    }
}

TEST_P(EngineProcessWatch, KillAndTerminateEndTheChild) {
    const struct {
        const char* what;
        void (EngineProcess::*end)();
        int signal;
    } cases[] = {
        {"kill", &EngineProcess::kill, SIGKILL},
        {"terminate", &EngineProcess::terminate, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EngineProcess process;
        QByteArray output;
        Ending ending;
        record(process, output, ending);
        ASSERT_TRUE(process.start("/bin/sh", {"-c", "exec sleep 60"}));
        const pid_t pid = pid_t(process.processId());
        EXPECT_FALSE(process.waitForFinished(100)) << "a running child ended";
        EXPECT_TRUE(process.isRunning());
        EXPECT_EQ(::kill(pid, 0), 0);
        (process.*c.end)();
        EXPECT_TRUE(process.waitForFinished(deadlineMs));
        EXPECT_EQ(ending.count, 1);
        EXPECT_EQ(ending.status, QProcess::CrashExit);
        EXPECT_EQ(ending.exitCode, c.signal);
        EXPECT_TRUE(reaped(pid));
    }
}

// An object destroyed with its child running takes the child with it.
TEST_P(EngineProcessWatch, DestroyingEndsAndReapsTheChild) {
    pid_t pid = 0;
    {
        EngineProcess process;
        ASSERT_TRUE(process.start("/bin/sh", {"-c", "exec sleep 60"}));
        pid = pid_t(process.processId());
    }
    EXPECT_TRUE(reaped(pid));
    EXPECT_NE(::kill(pid, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(EngineProcess, EngineProcessWatch, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PidFd" : "Timer");
                         });

// A program that cannot start fails as QProcess fails, which the viewer
// expects: start() is false, the reason names the program, nothing runs and
// no end is reported.
TEST(EngineProcess, AProgramThatCannotStartReportsWhy) {
    const struct {
        const char* program;
        const char* reason;
    } cases[] = {
        {"/nonexistent-folder/KV_MediaPlayer", "No such file"},
        {"velmor-no-such-program", "No such file"},
        {"/dev/null", "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EngineProcess process;
        QByteArray output;
        Ending ending;
        record(process, output, ending);
        EXPECT_FALSE(process.start(c.program, {"-x"}));
        EXPECT_TRUE(process.errorString().contains(c.program)) << qPrintable(process.errorString());
        EXPECT_TRUE(process.errorString().contains(c.reason)) << qPrintable(process.errorString());
        EXPECT_FALSE(process.isRunning());
        EXPECT_EQ(process.processId(), 0);
        EXPECT_FALSE(process.waitForFinished(10));
        QTest::qWait(50);
        EXPECT_EQ(ending.count, 0);
    }
}

// The child gets the environment it is given (or the viewer's), reads
// /dev/null, holds no descriptor of the viewer beyond the standard three, and
// starts with no signal blocked and SIGPIPE at its default, whatever the
// viewer does with them.
TEST(EngineProcess, TheChildStartsClean) {
    const int leak = ::open("/dev/null", O_RDONLY);  // without close-on-exec
    ASSERT_GE(leak, 0);
    struct sigaction ignore {
    }, previousPipe{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previousPipe);
    sigset_t usr1, previousMask;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &usr1, &previousMask);
    qputenv("VELMOR_TEST_VALUE", "inherited");

    const char* script =
        "echo \"$VELMOR_TEST_VALUE\"; readlink /proc/$$/fd/0; ls /proc/$$/fd | tr '\\n' ' '";
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given ? "environment given" : "environment inherited");
        EngineProcess process;
        if (given) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("VELMOR_TEST_VALUE", "given");
            process.setProcessEnvironment(environment);
        }
        ASSERT_TRUE(process.start("/bin/sh", {"-c", script}));
        EXPECT_TRUE(process.waitForFinished(deadlineMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.readAllStandardOutput().toStdString(),
                  std::string(given ? "given" : "inherited") + "\n/dev/null\n0 1 2 ");
    }

    // Read by a program that leaves its signals as it found them (a shell
    // clears its mask).
    EngineProcess reader;
    ASSERT_TRUE(
        reader.start("sed", {"-n", "s/^SigBlk:\t//p; s/^SigIgn:\t//p", "/proc/self/status"}));
    EXPECT_TRUE(reader.waitForFinished(deadlineMs));
    const QList<QByteArray> lines = reader.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].toULongLong(nullptr, 16), 0u) << "blocked: " << lines[0].constData();
    // glibc's spawn leaves its own internal signals ignored; SIGPIPE must not
    // be.
    EXPECT_EQ(lines[1].toULongLong(nullptr, 16) & (1ull << (SIGPIPE - 1)), 0u)
        << "ignored: " << lines[1].constData();

    qunsetenv("VELMOR_TEST_VALUE");
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGPIPE, &previousPipe, nullptr);
    ::close(leak);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
