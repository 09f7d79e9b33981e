// Starts the real viewer twice on the X server: the second start only shows
// its warning and ends, and the running viewer keeps its temporary files,
// whatever its window is titled meanwhile. Also what a start and an end of
// the viewer leave on the terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>

#include "Wait.h"

// Xlib last: its macros (None, Bool) clash with names in gtest and Qt.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

QString titleOf(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<char*>(data), int(count));
        XFree(data);
    }
    return title;
}

Window findWindow(Display* display, Window parent, const QString& title, int depth = 2) {
    Window root, parentOut, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (titleOf(display, children[i]) == title)
            found = children[i];
        else if (depth > 1)
            found = findWindow(display, children[i], title, depth - 1);
    }
    if (children) XFree(children);
    return found;
}

// What playing a recording does to the window's title, from outside.
void retitle(Display* display, Window window, const QByteArray& title) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"})
        XChangeProperty(display, window, XInternAtom(display, property, False),
                        property[0] == '_' ? utf8 : XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.constData()), title.size());
    XFlush(display);
}

// What the close button of a window manager does.
void requestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(findWindow(display, DefaultRootWindow(display), "Velmor Player"), 0UL)
            << "another viewer is already running on this display";
        // A home and a runtime folder of the test's own: the lock and the
        // temporary folder are then no other test's. The logging rules are the
        // defaults a user has.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString runtime = home.path() + "/runtime";
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("QT_LOGGING_RULES");
        for (QProcess* p : {&first, &second}) {
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
    }

    void TearDown() override {
        for (QProcess* p : {&first, &second}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        if (display) XCloseDisplay(display);
    }

    Window windowTitled(const char* title) {
        return findWindow(display, DefaultRootWindow(display), title);
    }

    QTemporaryDir home;
    Display* display = nullptr;
    QProcess first;
    QProcess second;
};

TEST_F(SingleInstance, SecondStartWarnsAndLeavesTheFirstAlone) {
    // Playing a recording names the window after it.
    for (const bool retitled : {false, true}) {
        SCOPED_TRACE(retitled ? "first window retitled" : "first window as started");
        first.start(VIEWER_PROGRAM, QStringList());
        ASSERT_TRUE(first.waitForStarted(10000));
        Window running = 0;
        ASSERT_TRUE(waitFor([&] { return (running = windowTitled("Velmor Player")) != 0; }, 20000));
        if (retitled) {
            // The viewer names its window once more as its language is set
            // up, late on a busy machine: renamed again until the name stays.
            auto unnamed = [&] { return windowTitled("Velmor Player") == 0; };
            ASSERT_TRUE(waitFor(
                [&] {
                    if (unnamed() && holdsFor(unnamed, 500)) return true;
                    retitle(display, running, "2015_03_02_10_11_12_ch0.avi");
                    return false;
                },
                20000));
        }

        const QString korv = home.path() + "/Documents/korv";
        ASSERT_TRUE(QDir(korv).exists());
        ASSERT_TRUE(QDir().mkpath(korv + "/kept"));
        for (const char* name : {"disp0.avi", "disp1.avi", "capture.jpg"}) {
            QFile file(korv + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }

        second.start(VIEWER_PROGRAM, QStringList());
        ASSERT_TRUE(second.waitForStarted(10000));
        Window warning = 0;
        ASSERT_TRUE(waitFor([&] { return (warning = windowTitled("Warning")) != 0; }, 20000));
        QThread::msleep(200);
        requestClose(display, warning);
        ASSERT_TRUE(second.waitForFinished(15000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);

        EXPECT_EQ(first.state(), QProcess::Running);
        for (const char* name : {"disp0.avi", "disp1.avi", "capture.jpg"})
            EXPECT_TRUE(QFile::exists(korv + "/" + name)) << name;

        // Closing the first viewer empties the folder of files.
        requestClose(display, running);
        ASSERT_TRUE(first.waitForFinished(15000));
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_EQ(QDir(korv).entryList(QDir::Files), QStringList());
        EXPECT_TRUE(QDir(korv).exists("kept"));
    }
}

// A viewer that died leaves no lock behind: the next one starts as usual.
TEST_F(SingleInstance, TheLockGoesWithAViewerThatDied) {
    first.start(VIEWER_PROGRAM, QStringList());
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return windowTitled("Velmor Player") != 0; }, 20000));
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(10000));
    ASSERT_TRUE(waitFor([&] { return windowTitled("Velmor Player") == 0; }, 10000));

    second.start(VIEWER_PROGRAM, QStringList());
    ASSERT_TRUE(second.waitForStarted(10000));
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = windowTitled("Velmor Player")) != 0; }, 20000));
    EXPECT_TRUE(holdsFor([&] { return windowTitled("Warning") == 0; }, 500));
    requestClose(display, window);
    ASSERT_TRUE(second.waitForFinished(15000));
}

// Traces are for whoever switches them on: a start, the first layout and the
// end of the viewer print nothing.
TEST_F(SingleInstance, StartAndEndLeaveTheTerminalQuiet) {
    first.setProcessChannelMode(QProcess::SeparateChannels);
    first.start(VIEWER_PROGRAM, QStringList());
    ASSERT_TRUE(first.waitForStarted(10000));
    Window window = 0;
    ASSERT_TRUE(waitFor([&] { return (window = windowTitled("Velmor Player")) != 0; }, 20000));
    QThread::msleep(1500);
    requestClose(display, window);
    ASSERT_TRUE(first.waitForFinished(15000));
    const QString printed =
        QString::fromLocal8Bit(first.readAllStandardError() + first.readAllStandardOutput());
    EXPECT_EQ(printed.left(2000).toStdString(), "");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
