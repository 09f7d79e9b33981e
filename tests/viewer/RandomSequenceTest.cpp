// Seeded random sequences of what users do, in the real viewer window with two
// real engines: 40 actions among pause and resume, twice and four times as
// fast, back to normal, a drag of the seek slider anywhere (near the end, and
// while paused, too), a one-frame step, minimise and restore, 0.2 to 1 s apart.
// Once the last has settled both channels show the same picture, the one the
// viewer's position says, and neither is blank while a recording is loaded.
//
// The seeds: 1, 2, 3 (RANDOM_SEQUENCE_SEEDS of them); VELMOR_SEQUENCE_SEEDS="7,12"
// replays those, VELMOR_SEQUENCE_RUNS=50 runs seeds 1 to 50, all in one test
// (the recordings are written once). A failing seed is named in the failure,
// with the steps it took and what each left the window in.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "OnScreenViewer.h"
#include "Recordings.h"
#include "ScreenTestLoad.h"
#include "UserActions.h"
#include "Wait.h"

#ifndef RANDOM_SEQUENCE_SEEDS
#define RANDOM_SEQUENCE_SEEDS 3
#endif

namespace {

constexpr int rearOffset = 8000;
constexpr int framesEach = 600;
// The first index each of the two pairs paints, in the order they are listed.
const int firstIndexOfRow[] = {0, 3000};

QTemporaryDir* card = nullptr;

QString recordingFolder() { return card->path() + "/recording"; }

std::vector<unsigned> seeds() {
    std::vector<unsigned> list;
    if (const char* given = std::getenv("VELMOR_SEQUENCE_SEEDS")) {
        std::stringstream in(given);
        std::string seed;
        while (std::getline(in, seed, ','))
            if (!seed.empty()) list.push_back(unsigned(std::stoul(seed)));
        if (!list.empty()) return list;
    }
    const char* runs = std::getenv("VELMOR_SEQUENCE_RUNS");
    const int count = runs ? std::max(1, std::atoi(runs)) : RANDOM_SEQUENCE_SEEDS;
    for (int seed = 1; seed <= count; ++seed) list.push_back(unsigned(seed));
    return list;
}

class RandomSequence : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        const QString folder = recordingFolder();
        QDir().mkpath(folder);
        // The front is slow to seek (a key frame every 300 pictures), the rear
        // is not (every 40).
        for (int row = 0; row < 2; ++row) {
            const QString stem = QStringLiteral("2015_03_02_10_0%1_00_ch").arg(row);
            writeRecordingIn(folder, stem + "0.avi", framesEach, firstIndexOfRow[row], 1920, 1080,
                             300);
            writeRecordingIn(folder, stem + "1.avi", framesEach, firstIndexOfRow[row] + rearOffset,
                             1280, 720, 40);
        }
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }
    void TearDown() override {
        if (w) closeViewerOnScreen(w);
    }

    void play(int row) {
        QTableWidget* table = w->ui.allRec_tableWidget;
        const QPoint at = table->visualItemRect(table->item(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // What the window and the screen say now; empty when it is as it should
    // be once settled. A loaded recording: both channels show its pictures,
    // the same one (a frame apart while playing, as a grab may fall between
    // the two engines' paints), the one of the viewer's position (while
    // playing within what the last reports could lag behind), with the play
    // button usable. Stopped at the end of the list: no engine is left.
    std::string unsettled() {
        const FFMPEG_STATE state = w->playerState;
        if (state == FFMPEG_END_STATE || state == FFMPEG_STOPPED_STATE)
            return w->mainProcess || w->subProcess ? "ended, with an engine left" : "";
        if (w->loadPending) return "loading";
        const int first = firstIndexOfRow[std::min(std::max(w->currentIndex, 0), 1)];
        const PicturesOnScreen s = picturesOnScreen(*w);
        auto of = [&](int index, int from) {
            return index >= from && index < from + framesEach ? index - from : -1;
        };
        const int front = of(s.front, first), rear = of(s.rear, first + rearOffset);
        const int position = w->currentFrameIndex;
        const bool still = state != FFMPEG_PLAYING_STATE;
        std::ostringstream seen;
        seen << "state " << int(state) << " speed " << w->playSpeed << " row " << w->currentIndex
             << ": front " << s.front << " rear " << s.rear << " position " << position;
        if (front < 0 || rear < 0) return seen.str() + " (a channel is blank)";
        if (std::abs(front - rear) > (still ? 0 : 1)) return seen.str() + " (apart)";
        const int lag = still ? 1 : 3 + 3 * std::max(1, w->playSpeed);
        if (std::abs(front - position) > lag) return seen.str() + " (not the position)";
        if (!w->ui.playpause_button->isEnabled()) return seen.str() + " (play button greyed)";
        return "";
    }

    void runSeed(unsigned seed);

    Velmor_MediaPlayer* w = nullptr;
};

// Plays the first recording, carries out the seed's steps and checks what
// they leave once settled.
void RandomSequence::runSeed(unsigned seed) {
    const std::vector<user::Step> steps = user::randomSteps(seed, 40);
    play(0);
    ASSERT_TRUE(waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; },
                        30000 * screen_test::slowness()));
    ASSERT_TRUE(
        waitFor([&] { return picturesOnScreen(*w).front >= 15; }, 30000 * screen_test::slowness()));

    std::ostringstream done;
    QElapsedTimer clock;
    clock.start();
    for (const user::Step& step : steps) {
        done << clock.elapsed() << " ms " << user::text(step);
        user::perform(*w, step);
        done << " (state " << int(w->playerState) << " x" << w->playSpeed << " at "
             << w->currentFrameIndex << " row " << w->currentIndex << "); ";
        QTest::qWait(step.pauseMs);
    }
    // As the user sees it 2 s after the last action; a busy machine may take
    // longer to settle, what the sync benchmark measures.
    QTest::qWait(2000);
    std::string last;
    int inARow = 0;
    waitFor(
        [&] {
            last = unsettled();
            inARow = last.empty() ? inARow + 1 : 0;
            QTest::qWait(50);
            return inARow == 3;
        },
        30000 * screen_test::slowness());
    EXPECT_EQ(inARow, 3) << last << "\nsteps: " << done.str();
}

}  // namespace

// Each seed in a viewer of its own, from the start of the first recording.
TEST_F(RandomSequence, EndsWithBothChannelsOnThePictureOfThePosition) {
    for (const unsigned seed : seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed) +
                     " (VELMOR_SEQUENCE_SEEDS=" + std::to_string(seed) + " replays it)");
        ASSERT_NO_FATAL_FAILURE(openViewerOnScreen(w, recordingFolder(), 2));
        ASSERT_NO_FATAL_FAILURE(runSeed(seed));
        closeViewerOnScreen(w);
    }
}
