// A viewer killed (kill -9) while it starts its engines leaves none behind:
// an engine that played on would keep its window on the screen and its
// command port, and take the next viewer's commands in place of that
// viewer's own engine. Each viewer runs in a child process of the test, which
// takes in the engines orphaned by its death and so sees whether any lives.
// A viewer asked to end by a signal ends as its close button ends it.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "PrivateSession.h"
#include "Recordings.h"
#include "platform/QuitSignals.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processes named KV_MediaPlayer whose parent is `parent`.
std::vector<pid_t> enginesOf(pid_t parent) {
    std::vector<pid_t> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ppid ...": the name may hold blanks, so the
        // fields are read after its closing parenthesis.
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (line.substr(open + 1, close - open - 1) == "KV_MediaPlayer" && ppid == parent &&
            state != 'Z')
            found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// Reaps every child that has ended; true once none is left.
bool reapChildren() {
    for (;;) {
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        if (pid > 0) continue;
        return pid < 0;  // no child left (ECHILD)
    }
}

// The child: a viewer on the card that double-clicks its first recording,
// says so through the pipe and runs until it is killed.
// With `quitSignals`, the viewer's main function's handling of the signals
// that end it: the window is deleted as the program returns.
[[noreturn]] void runViewer(const QString& home, const QString& folder, int told,
                            bool quitSignals = false) {
    usePrivateSession(home);
    qputenv("SDL_AUDIODRIVER", "dummy");
    int argc = 1;
    char name[] = "viewer";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    auto* w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    w->move(100, 80);
    w->resize(1024, 576);
    w->show();
    char result = 'x';
    if (QTest::qWaitForWindowExposed(w)) {
        w->openRecordingFolder(folder);
        QTableWidget* table = w->ui.allRec_tableWidget;
        if (table->rowCount() > 0) {
            const QPoint at = table->visualItemRect(table->item(0, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            result = 'c';
        }
    }
    if (write(told, &result, 1) != 1 || result != 'c') _exit(1);
    if (quitSignals) platform::closeWindowsOnQuitSignals(&app);
    QPointer<Velmor_MediaPlayer> running(w);
    const int code = app.exec();
    if (quitSignals) delete running.data();
    _exit(code);
}

// A viewer started in a child process as runViewer() runs it; `clicked`
// tells whether it got to play the card. The child's process id, or -1.
pid_t startViewer(const QString& home, const QString& folder, bool quitSignals, bool& clicked) {
    clicked = false;
    int told[2];
    if (pipe2(told, O_CLOEXEC) != 0) return -1;
    const pid_t viewer = fork();
    if (viewer == 0) runViewer(home, folder, told[1], quitSignals);
    close(told[1]);
    char result = 0;
    clicked = viewer > 0 && read(told[0], &result, 1) == 1 && result == 'c';
    close(told[0]);
    return viewer;
}

// Files in a folder, blank when there is none.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(ViewerKilled, WhileItStartsItsEnginesLeavesNoEngineBehind) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    // Engines orphaned by the viewer's death come to this process.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QTemporaryDir card;
    const QString folder = card.path() + "/recording";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRecordingIn(folder, "2015_03_02_10_11_12_ch0.avi", 900);
    writeRecordingIn(folder, "2015_03_02_10_11_12_ch1.avi", 900, 8000);

    // When the viewer is killed, after its front engine was started: while
    // that engine opens its recording, makes its window, or once the rear
    // one is starting too.
    for (const int afterMs : {0, 100, 250, 500}) {
        SCOPED_TRACE("killed " + std::to_string(afterMs) + " ms after the front engine started");
        QTemporaryDir home;
        bool clicked;
        const pid_t viewer = startViewer(home.path(), folder, false, clicked);
        ASSERT_GT(viewer, 0);

        // The engine's process is looked for as closely as it appears.
        bool started = false;
        const auto end = Clock::now() + std::chrono::seconds(30);
        while (clicked && !started && Clock::now() < end) {
            started = !enginesOf(viewer).empty();
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        kill(viewer, SIGKILL);
        waitpid(viewer, nullptr, 0);
        ASSERT_TRUE(clicked) << "the viewer could not play the card";
        ASSERT_TRUE(started) << "the viewer started no engine";

        // Every engine ends by itself within a generous time.
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!reapChildren() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::vector<pid_t> left = enginesOf(getpid());
        EXPECT_TRUE(left.empty()) << left.size() << " engine(s) play on without their viewer";
        for (const pid_t pid : left) kill(pid, SIGKILL);
        while (!reapChildren()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A logout (SIGTERM, SIGHUP) or Ctrl+C (SIGINT) while a recording plays ends
// the viewer as its close button does: it exits normally, its engines end
// and the display copies in the documents folder are removed.
TEST(ViewerKilled, AQuitSignalWhilePlayingEndsItAsItsCloseButtonDoes) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    QTemporaryDir card;
    const QString folder = card.path() + "/recording";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRecordingIn(folder, "2015_03_02_10_11_12_ch0.avi", 900);
    writeRecordingIn(folder, "2015_03_02_10_11_12_ch1.avi", 900, 8000);

    for (const int quitSignal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(std::string("signal ") + strsignal(quitSignal));
        QTemporaryDir home;
        const QString copies = home.path() + "/Documents/korv";
        bool clicked;
        const pid_t viewer = startViewer(home.path(), folder, true, clicked);
        ASSERT_GT(viewer, 0);

        // Both engines run on both display copies.
        bool playing = false;
        const auto end = Clock::now() + std::chrono::seconds(90);
        while (clicked && !playing && Clock::now() < end) {
            playing = enginesOf(viewer).size() == 2 && filesIn(copies).size() >= 2;
            if (!playing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(viewer, quitSignal);
        int status = 0;
        bool ended = false;
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (!ended && Clock::now() < deadline) {
            ended = waitpid(viewer, &status, WNOHANG) == viewer;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(viewer, SIGKILL);
            waitpid(viewer, &status, 0);
        }
        EXPECT_TRUE(clicked) << "the viewer could not play the card";
        EXPECT_TRUE(playing) << "the viewer did not play both channels";
        EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the viewer did not end by itself, or not normally";
        EXPECT_EQ(filesIn(copies), QStringList()) << "display copies left behind";

        const auto reaped = Clock::now() + std::chrono::seconds(20);
        while (!reapChildren() && Clock::now() < reaped)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::vector<pid_t> left = enginesOf(getpid());
        EXPECT_TRUE(left.empty()) << left.size() << " engine(s) play on without their viewer";
        for (const pid_t pid : left) kill(pid, SIGKILL);
        while (!reapChildren()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
