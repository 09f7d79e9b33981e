// Playing recordings end to end: the real viewer window on the X server with
// two real engine processes over its video areas. The front recordings paint
// indices from 0 and 3000, the rear ones from 8000 and 11000, so a screenshot
// of each video area tells which recording and which frame it shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHostAddress>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "CardTestSupport.h"
#include "EngineProtocol.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"
#include "OnScreenViewer.h"
#include "platform/WindowSearch.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/adjust_popup.h"
#include "shell/loading_popup.h"

// Xlib last: its macros (None, Bool) clash with names in gtest and Qt.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

constexpr int rearOffset = 8000;

QTemporaryDir* card = nullptr;

QString recordingFolder() { return card->path() + "/recording"; }

void writeRecording(const QString& name, int frames, int firstIndex, int width = 320,
                    int height = 240) {
    writeRecordingIn(recordingFolder(), name, frames, firstIndex, width, height);
}

// The indices painted in both video areas, from one grab of the screen; -1
// where no valid picture is shown.
using Shown = PicturesOnScreen;

Shown shown(Velmor_MediaPlayer& w) { return picturesOnScreen(w); }

// Waits until both areas show frames of the given recordings.
Shown waitShown(Velmor_MediaPlayer& w, int frontFirst, int frames, int ms = 15000) {
    Shown s;
    waitFor(
        [&] {
            s = shown(w);
            return s.front >= frontFirst && s.front < frontFirst + frames &&
                   s.rear >= frontFirst + rearOffset && s.rear < frontFirst + rearOffset + frames;
        },
        ms);
    return s;
}

// Waits until both areas show pictures that `wanted` accepts, the two
// channels at most `apart` frames from each other: on a busy machine one
// engine may draw a little after the other, so the two are compared once
// both have drawn. Returns the last pictures seen.
Shown waitInStep(Velmor_MediaPlayer& w, int apart, const std::function<bool(const Shown&)>& wanted,
                 int ms = 15000) {
    Shown s;
    waitFor(
        [&] {
            s = shown(w);
            return s.front >= 0 && s.rear >= 0 && wanted(s) &&
                   std::abs(s.front - (s.rear - rearOffset)) <= apart;
        },
        ms);
    return s;
}

// The pictures once both channels stand still (paused or stepping).
Shown settledShown(Velmor_MediaPlayer& w) {
    Shown last = shown(w), now;
    waitFor(
        [&] {
            QTest::qWait(300);
            now = shown(w);
            const bool same = now.front == last.front && now.rear == last.rear;
            last = now;
            return same && now.front >= 0 && now.rear >= 0;
        },
        30000);
    return now;
}

// Counts the times the viewer enters the paused state, however briefly: its
// controls turn the step button off. A pause and the play after it can come
// in one batch of reports, too quick for a check of the state now and then.
class PausesSeen : public QObject {
public:
    explicit PausesSeen(QWidget* stepButton) : button(stepButton) {
        button->installEventFilter(this);
    }
    ~PausesSeen() override { button->removeEventFilter(this); }
    int count() const { return seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button && event->type() == QEvent::EnabledChange && !button->isEnabled())
            ++seen;
        return false;
    }

private:
    QWidget* button;
    int seen = 0;
};

QRect engineGeometry(qint64 pid) {
    QStringList ids;
    waitFor(
        [&] {
            ids = runTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)})
                      .split('\n', Qt::SkipEmptyParts);
            return !ids.isEmpty();
        },
        5000);
    if (ids.isEmpty()) return {};
    const QString info = runTool("xwininfo", {"-id", ids.first()});
    auto value = [&](const char* key) {
        const int at = info.indexOf(key);
        return at < 0 ? -1 : info.mid(at + int(strlen(key))).section('\n', 0, 0).trimmed().toInt();
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
            value("Height:")};
}

QRect areaOnScreen(QWidget* area) { return QRect(area->mapToGlobal(QPoint(0, 0)), area->size()); }

bool enginesOver(Velmor_MediaPlayer& w) {
    if (!w.mainProcess || !w.subProcess) return false;
    return waitFor(
        [&] {
            return engineGeometry(w.mainProcess->processId()) == areaOnScreen(w.ui.main_widget) &&
                   engineGeometry(w.subProcess->processId()) == areaOnScreen(w.ui.sub_widget);
        },
        10000);
}

// The viewer window on the X server with the recordings of a card folder.
class OnScreen : public ::testing::Test {
protected:
    void openWindow(const QString& folder, int listed) { openViewerOnScreen(w, folder, listed); }
    void TearDown() override { closeViewerOnScreen(w); }

    void doubleClickRow(int row) {
        QTableWidget* table = w->ui.allRec_tableWidget;
        QWidget* viewport = table->viewport();
        const QPoint at = table->visualItemRect(table->item(row, 0)).center();
        // A double click is a press and release, then the second press.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    }

    ::testing::AssertionResult waitState(FFMPEG_STATE state, int ms = 20000) {
        if (waitFor([&] { return w->playerState == state; }, ms))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "state " << int(w->playerState) << ", loading " << w->loadPending << ", front "
               << w->channelFile[0].toStdString() << ", engine "
               << (w->mainProcess ? w->mainProcess->errorString().toStdString() : "none");
    }

    Velmor_MediaPlayer* w = nullptr;
};

class Playback : public OnScreen {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        QDir().mkpath(recordingFolder());
        // Front 30 s (long enough for a busy machine to get through the
        // checks), its rear stamped one second later; then a 4 s pair.
        writeRecording("2015_03_02_10_11_12_ch0.avi", 900, 0);
        writeRecording("2015_03_02_10_11_13_ch1.avi", 900, rearOffset);
        writeRecording("2015_03_02_10_20_00_ch0.avi", 120, 3000, 1280, 720);
        writeRecording("2015_03_02_10_20_00_ch1.avi", 120, 3000 + rearOffset, 1280, 720);
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }

    void SetUp() override { openWindow(recordingFolder(), 2); }
};

// Double click, both channels over their areas, then pause/resume, seek,
// speed, single step and stop, with the controls of each state.
TEST_F(Playback, DoubleClickPlaysBothChannelsAndTheTransportDrivesThem) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_FALSE(w->loadPending);
    EXPECT_EQ(w->windowTitle(), QString("2015_03_02_10_11_12_ch0.avi"));
    EXPECT_EQ(w->channelFile[1], recordingFolder() + "/2015_03_02_10_11_13_ch1.avi");
    EXPECT_EQ(w->frameTotal, 900);
    EXPECT_EQ(w->ui.videoSeek_horizontalSlider->maximum(), 30000);
    EXPECT_TRUE(enginesOver(*w));

    const Shown first = waitShown(*w, 0, 900);
    ASSERT_GE(first.front, 0);
    const Shown later = waitInStep(
        *w, 3, [&](const Shown& s) { return s.front > first.front && s.rear > first.rear; });
    EXPECT_GT(later.front, first.front);
    EXPECT_GT(later.rear, first.rear);
    EXPECT_LE(std::abs(later.front - (later.rear - rearOffset)), 3);
    for (QWidget* c : std::initializer_list<QWidget*>{
             w->ui.stopButton, w->ui.oneShotPlayButton, w->ui.playSpeedUpButton,
             w->ui.videoSeek_horizontalSlider, w->ui.muteButton, w->ui.allRec_tableWidget})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_FALSE(w->ui.playSpeedDownButton->isEnabled());
    // The time comes with the front engine's position reports, which a busy
    // machine may deliver after the pictures.
    EXPECT_TRUE(waitFor([&] { return !w->ui.timeLabel->text().isEmpty(); }, 10000));

    // Pause: both pictures stand still; resume: both go on, in step.
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PAUSED_STATE));
    EXPECT_FALSE(w->ui.oneShotPlayButton->isEnabled());
    EXPECT_TRUE(w->ui.stopButton->isEnabled());
    const Shown paused = settledShown(*w);
    Shown stillPaused;
    EXPECT_TRUE(holdsFor(
        [&] {
            stillPaused = shown(*w);
            return stillPaused.front == paused.front && stillPaused.rear == paused.rear;
        },
        500))
        << paused.front << "/" << paused.rear << " became " << stillPaused.front << "/"
        << stillPaused.rear;
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    const Shown resumed = waitInStep(*w, 1, [&](const Shown& s) { return s.front > paused.front; });
    EXPECT_GT(resumed.front, paused.front);
    EXPECT_LE(std::abs(resumed.front - (resumed.rear - rearOffset)), 1);

    // Seek back with the slider to 1 s (frame 30).
    QSlider* slider = w->ui.videoSeek_horizontalSlider;
    w->seekSliderPressed();
    slider->setValue(1000);
    w->seekSliderValueChanged();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    const Shown sought =
        waitInStep(*w, 1, [](const Shown& s) { return s.front >= 30 && s.front < 60; });
    EXPECT_GE(sought.front, 30);
    EXPECT_LT(sought.front, 60);
    EXPECT_LE(std::abs(sought.front - (sought.rear - rearOffset)), 1);

    // Fast play: 1 -> 2 -> 4, the up button off at 4; down again.
    w->playSpeedUpControl();
    w->playSpeedUpControl();
    EXPECT_EQ(w->playSpeed, 4);
    EXPECT_FALSE(w->ui.playSpeedUpButton->isEnabled());
    EXPECT_TRUE(w->ui.playSpeedDownButton->isEnabled());
    const PausesSeen pauses(w->ui.oneShotPlayButton);
    w->playSpeedDownControl();
    w->playSpeedDownControl();
    EXPECT_EQ(w->playSpeed, 1);
    EXPECT_FALSE(w->ui.playSpeedDownButton->isEnabled());
    // Back at speed 1 the engines resynchronise (a pause, seek, pause): the
    // viewer pauses and then plays again.
    ASSERT_TRUE(waitFor([&] { return pauses.count() > 0; }, 20000));
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));

    // Single step, in both channels.
    w->playOneShot();
    ASSERT_TRUE(waitState(FFMPEG_ONESHOT_STATE));
    EXPECT_EQ(w->playSpeed, 0);
    const Shown step1 = settledShown(*w);
    w->playOneShot();
    waitFor([&] { return shown(*w).front != step1.front; }, 15000);
    const Shown step2 = settledShown(*w);
    // Each press moves both pictures on by the same step.
    EXPECT_GT(step2.front, step1.front);
    EXPECT_LE(step2.front - step1.front, 2);
    EXPECT_EQ(step2.front - step1.front, step2.rear - step1.rear);
    // Play/pause leaves stepping for normal play.
    w->playPause();
    EXPECT_EQ(w->playSpeed, 1);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));

    // Stop ends both engines; the map tab stays usable, stepping and speed not.
    w->stop();
    EXPECT_EQ(w->playerState, FFMPEG_STOPPED_STATE);
    EXPECT_EQ(w->mainProcess, nullptr);
    EXPECT_EQ(w->subProcess, nullptr);
    EXPECT_TRUE(w->ui.maplist_Button->isEnabled());
    EXPECT_TRUE(w->ui.playpause_button->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{
             w->ui.stopButton, w->ui.oneShotPlayButton, w->ui.playSpeedUpButton,
             w->ui.playSpeedDownButton, w->ui.videoSeek_horizontalSlider})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();

    // Play in the stopped state starts the same recording again.
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_GE(waitShown(*w, 0, 900).front, 0);
}

// Next plays the following recording; at its end the viewer moves on, and
// after the last one it stays stopped at the end of the list; previous goes
// back.
TEST_F(Playback, NextPreviousAndTheEndOfTheList) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    w->forward();
    EXPECT_EQ(w->currentIndex, 1);
    EXPECT_EQ(w->windowTitle(), QString("2015_03_02_10_20_00_ch0.avi"));
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_GE(waitShown(*w, 3000, 120).front, 3000);
    EXPECT_FALSE(w->ui.forward_button->isEnabled());

    // The 4 s recording ends by itself: end state, engines gone, end of list.
    ASSERT_TRUE(waitState(FFMPEG_END_STATE, 30000));
    EXPECT_EQ(w->mainProcess, nullptr);
    EXPECT_EQ(w->subProcess, nullptr);
    EXPECT_EQ(w->ui.timeLabel->text(), QString("00:00:04"));
    ASSERT_TRUE(waitFor([&] { return w->endOfList; }, 10000));
    EXPECT_EQ(w->currentIndex, 1);

    w->rewind();
    EXPECT_EQ(w->currentIndex, 0);
    EXPECT_FALSE(w->endOfList);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_GE(waitShown(*w, 0, 900).front, 0);

    // Dragging the slider to its end ends the recording and plays the next.
    QSlider* slider = w->ui.videoSeek_horizontalSlider;
    w->seekSliderPressed();
    slider->setValue(slider->maximum());
    w->seekSliderValueChanged();
    ASSERT_TRUE(waitFor([&] { return w->currentIndex == 1; }, 10000));
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_GE(waitShown(*w, 3000, 120).front, 3000);
}

// Fast play up to the end of the list: once nothing plays, the indicator
// shows the normal speed, at which play starts again.
TEST_F(Playback, TheSpeedIndicatorShowsNormalSpeedAfterTheListEnded) {
    doubleClickRow(1);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    w->playSpeedUpControl();
    ASSERT_EQ(w->playSpeed, 2);
    EXPECT_TRUE(w->ui.speed_label->styleSheet().contains("speed_zone_bg2.png"));

    ASSERT_TRUE(waitState(FFMPEG_END_STATE, 30000));
    ASSERT_TRUE(waitFor([&] { return w->endOfList; }, 10000));
    EXPECT_EQ(w->playSpeed, 1);
    EXPECT_TRUE(w->ui.speed_label->styleSheet().contains("speed_zone_bg1.png"))
        << w->ui.speed_label->styleSheet().toStdString();
    EXPECT_TRUE(w->ui.speed_label->isVisible());
}

// A seek while paused shows the picture of the new position in both channels
// at once, which stays; play then goes on from it, in step.
TEST_F(Playback, ASeekWhilePausedShowsItsPictureInBothChannelsAndPlayGoesOnFromIt) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_GE(waitShown(*w, 0, 900).front, 0);
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PAUSED_STATE));
    const Shown paused = settledShown(*w);
    ASSERT_LT(paused.front, 240);

    // Pressed and released at 10 s: frame 300.
    QSlider* slider = w->ui.videoSeek_horizontalSlider;
    w->seekSliderPressed();
    slider->setValue(10000);
    w->seekSliderValueChanged();
    Shown landed;
    EXPECT_TRUE(waitFor(
        [&] {
            landed = shown(*w);
            return landed.front == 300 && landed.rear == 300 + rearOffset;
        },
        15000))
        << landed.front << "/" << landed.rear;
    EXPECT_EQ(w->currentFrameIndex, 300);
    Shown still;
    EXPECT_TRUE(holdsFor(
        [&] {
            still = shown(*w);
            return still.front == 300 && still.rear == 300 + rearOffset;
        },
        500))
        << still.front << "/" << still.rear;
    EXPECT_EQ(w->playerState, FFMPEG_PAUSED_STATE);

    // Play goes on from there in both channels, not from where decoding had
    // got to nor from the picture paused before.
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    const Shown resumed =
        waitInStep(*w, 1, [](const Shown& s) { return s.front > 300 && s.front < 400; });
    EXPECT_GT(resumed.front, 300);
    EXPECT_LT(resumed.front, 400);
    EXPECT_LE(std::abs(resumed.front - (resumed.rear - rearOffset)), 1);
}

// The engines follow a drag by the title band and the size toggle.
TEST_F(Playback, EnginesFollowTheWindow) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_TRUE(enginesOver(*w));

    // Press in the title band, three moves of 30 pixels: one window move.
    const QPoint press(300, 20);
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, w->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const QPoint start = w->pos();
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        send(QEvent::MouseMove, press + QPoint(30 + 10 * i, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, press + QPoint(50, 30), Qt::NoButton);
    ASSERT_TRUE(waitFor([&] { return w->pos() == start + QPoint(50, 30); }, 10000));
    EXPECT_TRUE(enginesOver(*w));

    // A double click in the band returns to the remembered place, and the
    // engines come along.
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_TRUE(waitFor([&] { return w->pos() == QPoint(100, 80); }, 10000));
    EXPECT_TRUE(enginesOver(*w));

    // Size toggle: large over the work area, engines resized; then back.
    w->showSizeChange();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w->width(), work.width());
    EXPECT_TRUE(enginesOver(*w));
    EXPECT_GT(w->ui.main_widget->width(), 1000);
    w->playPause();
    ASSERT_TRUE(waitState(FFMPEG_PAUSED_STATE));
    w->showSizeChange();
    EXPECT_EQ(w->size(), QSize(1024, 576));
    EXPECT_TRUE(enginesOver(*w));
    // Paused engines redraw at the new size and stay paused.
    EXPECT_GE(waitShown(*w, 0, 900).front, 0);
    EXPECT_TRUE(holdsFor([&] { return w->playerState == FFMPEG_PAUSED_STATE; }, 300));
}

// Reports without engines: the duration sets the slider's range, positions
// far from a seek are dropped at most five times, the frame count ends the
// recording.
TEST_F(Playback, PositionReports) {
    QUdpSocket engine;
    auto report = [&](const QByteArray& text) {
        engine.writeDatagram(text + '\0', QHostAddress::LocalHost, protocol::kPositionReportPort);
    };
    report(protocol::report::kDurationPrefix + QByteArray("100000000"));
    report(protocol::report::kFrameCountPrefix + QByteArray("3000"));
    QSlider* slider = w->ui.videoSeek_horizontalSlider;
    ASSERT_TRUE(waitFor([&] { return w->frameTotal == 3000; }, 10000));
    EXPECT_EQ(slider->maximum(), 100000);

    w->playerState = FFMPEG_PLAYING_STATE;
    w->reportFilter.expect(60000);
    // 1815 is 60500 ms, 1785 is 59500 ms: too far; the sixth is taken.
    const int frames[] = {1815, 1785, 0, 1815, 1815, 90};
    for (int f : frames) report(QByteArray::number(f));
    ASSERT_TRUE(waitFor([&] { return w->currentFrameIndex == 90; }, 10000));
    EXPECT_EQ(slider->value(), 2999);
    EXPECT_EQ(w->ui.timeLabel->text(), QString("00:00:02"));

    report("1800");
    ASSERT_TRUE(waitFor([&] { return slider->value() == 59999; }, 10000));
    // No recording follows in the list: the end stays the end.
    for (auto& paths : w->categoryPaths) paths.clear();
    report("3000");
    ASSERT_TRUE(waitFor([&] { return w->playerState == FFMPEG_END_STATE; }, 10000));
    EXPECT_EQ(w->ui.timeLabel->text(), QString("00:01:40"));

    // The other engine's end report and a late position, both still on their
    // way: the end is not handled twice and the time does not go back.
    w->playerState = FFMPEG_STOPPED_STATE;
    report("3000");
    report("1800");
    EXPECT_TRUE(holdsFor(
        [&] {
            return w->playerState == FFMPEG_STOPPED_STATE &&
                   w->ui.timeLabel->text() == QString("00:01:40");
        },
        300));
}

// A recording that vanished is refused with a warning; nothing else changes,
// and the tables still take a new choice.
TEST_F(Playback, AMissingRecordingIsRefused) {
    w->categoryPaths[0][1] = recordingFolder() + "/gone_ch0.avi";
    w->currentCategory = 0;
    const QStringList shownMessages = messagesDuring(w, [&] { w->playFileAt(1); });
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(shownMessages.first().endsWith("file not exist!!!"));
    EXPECT_FALSE(w->loadPending);
    EXPECT_EQ(w->currentIndex, 0);

    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
}

// The process that made an X window, from its _NET_WM_PID (none: 0).
long windowPid(Display* display, Window window, Atom pidAtom) {
    long pid = 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &remaining, &data) == Success &&
        data) {
        if (items == 1) pid = long(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The X windows on the root from the bottom of the stack to its top, and the
// process that made each (none: 0).
QVector<QPair<Window, long>> stackOnScreen() {
    QVector<QPair<Window, long>> stack;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return stack;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            const long pid = windowPid(display, children[i], pidAtom);
            stack.append({children[i], pid});
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return stack;
}

// Watches the place of the loading notice from a display connection of its
// own, so also while the viewer's thread is busy starting engines. Counts the
// moments at which an engine window lies over that place while the notice's
// picture still shows beside it: a notice window below an engine, or what is
// left of a closed notice that the main window has not painted over yet.
// A pixel belongs to the notice where the screen shows the notice's picture
// and the main window's own picture there differs.
class NoticeWatch {
public:
    NoticeWatch(const QRect& place, const QImage& notice, const QImage& window)
        : place(place),
          notice(notice.convertToFormat(QImage::Format_RGB32)),
          window(window.convertToFormat(QImage::Format_RGB32)) {
        watcher = std::thread([this] { watch(); });
    }
    ~NoticeWatch() { stop(); }
    void stop() {
        done = true;
        if (watcher.joinable()) watcher.join();
    }
    int samples() const { return sampleCount; }
    int noticeShown() const { return shownCount; }
    int coveredMoments() const { return coveredCount; }

private:
    struct OnScreen {
        long pid;
        QRect rect;
    };

    void watch() {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        const long ownPid = long(getpid());
        while (!done) {
            // One consistent picture of the stack and the pixels.
            XGrabServer(display);
            const QVector<OnScreen> stack = stackOf(display, pidAtom);
            int noticeAt = -1;
            for (int i = 0; i < stack.size(); ++i)
                if (stack[i].pid == ownPid && stack[i].rect == place) noticeAt = i;
            // Engine windows over the place: all of them once the notice is no
            // window any more, else those above it.
            QVector<QRect> over;
            for (int i = noticeAt + 1; i < stack.size(); ++i)
                if (stack[i].pid != 0 && stack[i].pid != ownPid && stack[i].rect.intersects(place))
                    over << stack[i].rect;
            XImage* image =
                XGetImage(display, DefaultRootWindow(display), place.x(), place.y(),
                          unsigned(place.width()), unsigned(place.height()), AllPlanes, ZPixmap);
            XUngrabServer(display);
            XFlush(display);
            int noticePixels = 0;
            if (image) {
                for (int y = 0; y < place.height(); ++y)
                    for (int x = 0; x < place.width(); ++x) {
                        const QPoint at = place.topLeft() + QPoint(x, y);
                        if (std::any_of(over.begin(), over.end(),
                                        [&](const QRect& r) { return r.contains(at); }))
                            continue;
                        const QRgb own = notice.pixel(x, y) & 0xffffff;
                        noticePixels += own != (window.pixel(x, y) & 0xffffff) &&
                                        (XGetPixel(image, x, y) & 0xffffff) == own;
                    }
                XDestroyImage(image);
            }
            const bool shown = noticePixels >= 8;
            ++sampleCount;
            shownCount += shown;
            coveredCount += shown && !over.isEmpty();
            usleep(5000);
        }
        XCloseDisplay(display);
    }

    static QVector<OnScreen> stackOf(Display* display, Atom pidAtom) {
        QVector<OnScreen> stack;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
            return stack;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
                continue;
            const long pid = windowPid(display, children[i], pidAtom);
            stack.append({pid, QRect(a.x, a.y, a.width, a.height)});
        }
        if (children) XFree(children);
        return stack;
    }

    const QRect place;
    const QImage notice, window;
    std::atomic<bool> done{false};
    std::atomic<int> sampleCount{0}, shownCount{0}, coveredCount{0};
    std::thread watcher;
};

// The loading notice of the next recording is never seen under an engine
// window: the engines appear only once it is gone from the screen.
TEST_F(Playback, TheLoadingNoticeIsNeverSeenUnderTheEngines) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_TRUE(enginesOver(*w));

    w->forward();
    QWidget* popup = w->loadingPopup;
    ASSERT_NE(popup, nullptr);
    const QRect place = popup->geometry();
    NoticeWatch watch(place, popup->grab().toImage(),
                      w->grab(QRect(w->mapFromGlobal(place.topLeft()), place.size())).toImage());
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_TRUE(enginesOver(*w));
    watch.stop();
    EXPECT_GT(watch.samples(), 0);
    EXPECT_EQ(watch.coveredMoments(), 0)
        << "of " << watch.samples() << " moments, the notice in " << watch.noticeShown();
}

// A pop-up opened while a recording plays stays above the engine windows of
// the recording that starts next, and can still be used.
TEST_F(Playback, APopUpStaysAboveEnginesThatStartWhileItIsOpen) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    w->adjustVideoQuality();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->adjustPopup));

    w->forward();
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_TRUE(enginesOver(*w));
    const long front = long(w->mainProcess->processId());
    const long rear = long(w->subProcess->processId());
    const Window popup = Window(w->adjustPopup->winId());
    auto popupOnTop = [&] {
        const auto stack = stackOnScreen();
        int popupAt = -1, engineAt = -1;
        for (int i = 0; i < stack.size(); ++i) {
            if (stack[i].first == popup) popupAt = i;
            if (stack[i].second == front || stack[i].second == rear) engineAt = i;
        }
        return popupAt >= 0 && engineAt >= 0 && popupAt > engineAt;
    };
    EXPECT_TRUE(waitFor(popupOnTop, 15000));
    // The engines keep playing under it; it stays on top.
    EXPECT_TRUE(holdsFor(popupOnTop, 500));

    QTest::mouseClick(w->adjustPopup->ui.okButton, Qt::LeftButton);
    EXPECT_FALSE(w->adjustPopup->isVisible());
}

// After a size change while stepping or paused each engine shows the picture
// it showed, at the new size.
TEST_F(Playback, ASizeChangeWhileSteppingOrPausedKeepsThePictureAndFillsTheArea) {
    doubleClickRow(0);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    ASSERT_GE(waitShown(*w, 0, 900).front, 0);

    const struct {
        const char* mode;
        FFMPEG_STATE state;
        std::function<void()> enter;
    } modes[] = {
        {"stepping", FFMPEG_ONESHOT_STATE,
         [&] {
             w->playOneShot();
             ASSERT_TRUE(waitState(FFMPEG_ONESHOT_STATE));
             w->playOneShot();
         }},
        {"paused", FFMPEG_PAUSED_STATE,
         [&] {
             w->playPause();  // back to normal play
             ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
             QTest::qWait(300);
             w->playPause();
             ASSERT_TRUE(waitState(FFMPEG_PAUSED_STATE));
         }},
    };
    for (const auto& m : modes) {
        m.enter();
        const Shown before = settledShown(*w);
        ASSERT_GE(before.front, 0) << m.mode;
        for (int toggle = 0; toggle < 2; ++toggle) {
            w->showSizeChange();
            ASSERT_TRUE(enginesOver(*w)) << m.mode;
            Shown after;
            // The whole new area holds the picture, at the same frame.
            EXPECT_TRUE(waitFor(
                [&] {
                    after = shown(*w);
                    return after.front == before.front && after.rear == before.rear;
                },
                15000))
                << m.mode << " toggle " << toggle << ": " << before.front << "/" << before.rear
                << " became " << after.front << "/" << after.rear;
            EXPECT_EQ(w->playerState, m.state) << m.mode;
        }
    }
}

// Recordings a camera or a card can damage: a front recording whose start is
// cut (it plays, but reports no length), and one that cannot be opened.
class DamagedCard : public OnScreen {
protected:
    static void SetUpTestSuite() {
        damaged = new QTemporaryDir;
        const QString folder = damaged->path() + "/recording";
        QDir().mkpath(folder);
        // Row 0: no recording at all, beside a sound rear one.
        QFile junk(folder + "/2015_03_02_09_00_00_ch0.avi");
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(2 * 1048576, 'x'));
        junk.close();
        writeRecordingIn(folder, "2015_03_02_09_00_00_ch1.avi", 60, rearOffset);
        // Row 1: 4 s at a size that stays over 1 MiB once 64 KiB are cut off.
        writeRecordingIn(folder, "full_front.avi", 120, 0, 1280, 720);
        QFile full(folder + "/full_front.avi");
        ASSERT_TRUE(full.open(QIODevice::ReadOnly));
        full.seek(65536);
        QFile cut(folder + "/2015_03_02_09_05_00_ch0.avi");
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(full.readAll());
        cut.close();
        full.remove();
        writeRecordingIn(folder, "2015_03_02_09_05_00_ch1.avi", 60, rearOffset);
        // Row 2: a sound pair of 8 s.
        writeRecordingIn(folder, "2015_03_02_09_10_00_ch0.avi", 240, 3000, 640, 480);
        writeRecordingIn(folder, "2015_03_02_09_10_00_ch1.avi", 240, 3000 + rearOffset);
    }
    static void TearDownTestSuite() {
        delete damaged;
        damaged = nullptr;
    }
    void SetUp() override { openWindow(damaged->path() + "/recording", 3); }

    static QTemporaryDir* damaged;
};

QTemporaryDir* DamagedCard::damaged = nullptr;

TEST_F(DamagedCard, ARecordingWithoutALengthEndsWhenItsEnginesHaveEnded) {
    doubleClickRow(1);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    // Both engines end by themselves; the next recording follows.
    ASSERT_TRUE(waitFor(
        [&] { return w->currentIndex == 2 && w->playerState == FFMPEG_PLAYING_STATE; }, 30000))
        << "state " << int(w->playerState) << ", row " << w->currentIndex;
    EXPECT_GE(waitShown(*w, 3000, 240).front, 3000);
    // At its end the list is over; play starts its last recording again.
    ASSERT_TRUE(waitState(FFMPEG_END_STATE, 30000));
    ASSERT_TRUE(waitFor([&] { return w->endOfList; }, 10000));
    QTest::mouseClick(w->ui.playpause_button, Qt::LeftButton);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_EQ(w->currentIndex, 2);
}

TEST_F(DamagedCard, AFrontRecordingThatCannotBePlayedIsNamedAndBothChannelsStop) {
    const QStringList messages = messagesDuring(w, [&] {
        doubleClickRow(0);
        waitFor([&] { return !w->loadPending && w->channelFile[0].isEmpty(); }, 20000);
        QTest::qWait(300);
    });
    EXPECT_EQ(
        messages,
        QStringList("Warning: This recording cannot be played:\n2015_03_02_09_00_00_ch0.avi"));
    EXPECT_EQ(w->mainProcess, nullptr);
    EXPECT_EQ(w->subProcess, nullptr);
    EXPECT_EQ(w->playerState, FFMPEG_STOPPED_STATE);
    EXPECT_TRUE(w->ui.playpause_button->isEnabled());
    EXPECT_TRUE(w->ui.allRec_tableWidget->isEnabled());

    // The viewer is still usable.
    doubleClickRow(2);
    ASSERT_TRUE(waitState(FFMPEG_PLAYING_STATE));
    EXPECT_GE(waitShown(*w, 3000, 240).front, 3000);
}

}  // namespace
