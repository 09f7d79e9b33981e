#pragma once

// What a user does with the transport of a viewer that plays, through the
// window's own widgets: clicks on its buttons (a greyed button takes none),
// drags of the seek slider with the mouse, minimise and restore; and seeded
// random sequences of them. Shared by the random sequence tests and the sync
// benchmark.

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "shell/Velmor_MediaPlayer.h"

namespace user {

inline void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The slider's handle taken with the mouse, moved to where the slider says
// `value` is and let go there: the viewer's press (pause) and release (seek,
// resume) as a drag gives them.
inline void dragSeekSlider(QSlider* slider, int value) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    QStyle* style = slider->style();
    const QRect handle =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QRect groove =
        style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const int span = groove.width() - handle.width();
    const int offset = QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value,
                                                       span, option.upsideDown);
    const QPoint from = handle.center();
    const QPoint to(groove.x() + offset + handle.width() / 2, from.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
}

// Clicks on the speed buttons until the viewer plays at `speed` (1, 2 or 4),
// or a click changes nothing (the buttons are greyed: paused, stepping).
inline void playAt(Velmor_MediaPlayer& w, int speed) {
    for (int clicks = 0; clicks < 3 && w.playSpeed != speed; ++clicks) {
        const int before = w.playSpeed;
        click(w.playSpeed < speed ? w.ui.playSpeedUpButton : w.ui.playSpeedDownButton);
        if (w.playSpeed == before) return;
    }
}

enum class Action { PauseResume, Twice, FourTimes, Normal, Seek, SeekNearEnd, Step, Minimise };

inline const char* nameOf(Action a) {
    switch (a) {
        case Action::PauseResume:
            return "pause/resume";
        case Action::Twice:
            return "x2";
        case Action::FourTimes:
            return "x4";
        case Action::Normal:
            return "normal";
        case Action::Seek:
            return "seek";
        case Action::SeekNearEnd:
            return "seek near the end";
        case Action::Step:
            return "step";
        case Action::Minimise:
            return "minimise/restore";
    }
    return "?";
}

// One step of a sequence: what, its value (a seek's fraction of the
// recording in thousandths; how long a minimise lasts in ms), and the pause
// before the next step.
struct Step {
    Action action;
    int value;
    int pauseMs;
};

// `count` steps drawn from the seed, 0.2 to 1 s apart.
inline std::vector<Step> randomSteps(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(0, 7), gap(200, 1000), fraction(0, 999),
        nearEnd(930, 998), hidden(200, 1000);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        const Action a = Action(kind(random));
        const int value = a == Action::Seek          ? fraction(random)
                          : a == Action::SeekNearEnd ? nearEnd(random)
                          : a == Action::Minimise    ? hidden(random)
                                                     : 0;
        steps.push_back({a, value, gap(random)});
    }
    return steps;
}

// Carries out one step on the window (not the pause after it). Once the last
// recording of the list has ended, whatever the step, the user presses play,
// which plays that recording again.
inline void perform(Velmor_MediaPlayer& w, const Step& s) {
    if (w.playerState == FFMPEG_END_STATE && w.endOfList) {
        click(w.ui.playpause_button);
        return;
    }
    switch (s.action) {
        case Action::PauseResume:
            click(w.ui.playpause_button);
            break;
        case Action::Twice:
            playAt(w, 2);
            break;
        case Action::FourTimes:
            playAt(w, 4);
            break;
        case Action::Normal:
            // Stepping goes back to play with the play button.
            if (w.playerState == FFMPEG_ONESHOT_STATE)
                click(w.ui.playpause_button);
            else
                playAt(w, 1);
            break;
        case Action::Seek:
        case Action::SeekNearEnd: {
            QSlider* slider = w.ui.videoSeek_horizontalSlider;
            if (!slider->isEnabled()) break;
            // Short of the very end, which ends the recording.
            const int value = int(qint64(slider->maximum()) * s.value / 1000);
            dragSeekSlider(slider, std::min(value, slider->maximum() - 100));
            break;
        }
        case Action::Step:
            click(w.ui.oneShotPlayButton);
            break;
        case Action::Minimise:
            w.hide();
            QTest::qWait(s.value);
            w.show();
            break;
    }
}

inline std::string text(const Step& s) {
    std::string t = nameOf(s.action);
    if (s.action == Action::Seek || s.action == Action::SeekNearEnd)
        t += " " + std::to_string(s.value / 10) + "." + std::to_string(s.value % 10) + "%";
    else if (s.action == Action::Minimise)
        t += " " + std::to_string(s.value) + " ms";
    return t;
}

}  // namespace user
