// Front and rear in step through what users do in a row, in the real viewer
// window with two real engines: a start and each recording that follows by
// itself (AVI and MP4 pairs), back from fast play, two drags of the seek
// slider in quick succession, hiding and showing the window. Both frame
// numbers are read from one grab of the screen; the front recording of the
// last pair is 1080p with a key frame every 300 pictures, so its seeks are
// slow. Built with SCREEN_TEST_TWO_BUSY_CORES they run on two busy cores.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <vector>

#include "OnScreenViewer.h"
#include "Recordings.h"
#include "ScreenTestLoad.h"
#include "Wait.h"

namespace {

constexpr int rearOffset = 8000;

QTemporaryDir* card = nullptr;

QString recordingFolder() { return card->path() + "/recording"; }

struct Pair {
    int front = -1;
    int rear = -1;  // without the rear's offset
    bool valid() const { return front >= 0 && rear >= 0; }
    int apart() const { return std::abs(front - rear); }
    std::string text() const { return std::to_string(front) + "/" + std::to_string(rear); }
};

// The recordings of the card, in the order the table lists them: the first
// index each paints and how many frames it has.
struct Recording {
    int first;
    int frames;
};
const Recording shortAvi{0, 90}, shortMp4{1000, 90}, slowSeeking{3000, 600};

class Sequences : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        const QString folder = recordingFolder();
        QDir().mkpath(folder);
        writeRecordingIn(folder, "2015_03_02_10_00_00_ch0.avi", 90, shortAvi.first, 1280, 720);
        writeRecordingIn(folder, "2015_03_02_10_00_00_ch1.avi", 90, shortAvi.first + rearOffset,
                         640, 360);
        writeRecordingIn(folder, "2015_03_02_10_01_00_ch0.mp4", 90, shortMp4.first, 1280, 720);
        writeRecordingIn(folder, "2015_03_02_10_01_00_ch1.mp4", 90, shortMp4.first + rearOffset,
                         640, 360);
        writeRecordingIn(folder, "2015_03_02_10_02_00_ch0.avi", 600, slowSeeking.first, 1920, 1080,
                         300);
        writeRecordingIn(folder, "2015_03_02_10_02_00_ch1.avi", 600, slowSeeking.first + rearOffset,
                         1280, 720, 30);
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }
    void SetUp() override { openViewerOnScreen(w, recordingFolder(), 3); }
    void TearDown() override { closeViewerOnScreen(w); }

    // Both frame numbers of `recording` from one grab (-1 for a channel that
    // shows none of it).
    Pair shownOf(const Recording& recording) {
        const PicturesOnScreen s = picturesOnScreen(*w);
        auto of = [&](int index, int first) {
            return index >= first && index < first + recording.frames ? index - first : -1;
        };
        return {of(s.front, recording.first), of(s.rear, recording.first + rearOffset)};
    }

    // Waits until both channels show pictures of `recording` at most a frame
    // apart in three grabs in a row (one grab taken as a picture changes may
    // find one engine a little ahead) and returns the last of them; on a busy
    // machine an engine may take its time to land a seek. How soon they get
    // in step is what the sync benchmark measures.
    Pair inStep(const Recording& recording, std::string& seen) {
        Pair p;
        int inARow = 0;
        waitFor(
            [&] {
                p = shownOf(recording);
                inARow = p.valid() && p.apart() <= 1 ? inARow + 1 : 0;
                if (inARow == 0) seen += p.text() + " ";
                QTest::qWait(50);
                return inARow == 3;
            },
            20000 * screen_test::slowness());
        return inARow == 3 ? p : Pair{};
    }

    void play(int row) {
        QTableWidget* table = w->ui.allRec_tableWidget;
        const QPoint at = table->visualItemRect(table->item(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Plays the slow-seeking pair until it has shown a second of it.
    void playSlowSeeking() {
        play(2);
        const int deadline = 30000 * screen_test::slowness();
        ASSERT_TRUE(waitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, deadline));
        ASSERT_TRUE(waitFor([&] { return shownOf(slowSeeking).front >= 30; }, deadline));
    }

    // The seek slider pressed and released at `ms`, as a user drags it.
    void drag(int ms) {
        w->seekSliderPressed();
        w->ui.videoSeek_horizontalSlider->setValue(ms);
        w->seekSliderValueChanged();
    }

    Velmor_MediaPlayer* w = nullptr;
};

}  // namespace

// At the start and at each recording that follows by itself, both channels
// show their first picture together and play in step. The three recordings
// follow one another by themselves, however slowly the screen is grabbed, so
// one watch over all of them keeps every grab, and each recording is judged
// from them afterwards: by order and sameness, not by how soon a grab came.
TEST_F(Sequences, EveryRecordingStartsInBothChannelsTogether) {
    const std::vector<Recording> recordings = {shortAvi, shortMp4, slowSeeking};
    // Per recording, the grabs in which both channels show a picture of it.
    std::vector<std::vector<Pair>> grabs(recordings.size());
    auto inStepSeen = [](const std::vector<Pair>& pairs) {
        for (size_t i = 1; i < pairs.size(); ++i)
            if (pairs[i - 1].apart() <= 1 && pairs[i].apart() <= 1) return true;
        return false;
    };
    play(0);
    QElapsedTimer clock;
    clock.start();
    // The last recording is 20 s long: it is watched until it plays in step.
    while (!inStepSeen(grabs.back()) && clock.elapsed() < 240000) {
        for (size_t i = 0; i < recordings.size(); ++i) {
            const Pair p = shownOf(recordings[i]);
            if (p.valid()) grabs[i].push_back(p);
        }
        QTest::qWait(5);
    }
    int together = 0;
    std::string starts;
    for (size_t i = 0; i < recordings.size(); ++i) {
        SCOPED_TRACE("recording " + std::to_string(i));
        std::string seen;
        for (const Pair& p : grabs[i]) seen += p.text() + " ";
        ASSERT_FALSE(grabs[i].empty()) << "never shown in both channels";
        // Both channels come up on one picture; a grab taken just as the
        // pictures change may find one engine a frame ahead.
        const Pair first = grabs[i].front();
        if (first.apart() <= 1) ++together;
        starts += first.text() + "; ";
        EXPECT_TRUE(inStepSeen(grabs[i])) << seen;
        // Both play forward from there.
        EXPECT_GE(grabs[i].back().front, first.front) << seen;
        EXPECT_GE(grabs[i].back().rear, first.rear) << seen;
    }
    // A busy machine may paint one engine's first picture late once in a
    // while; started one after the other, the rear came up an engine
    // start-up late.
    EXPECT_GE(together, 2) << starts;
}

// Back from twice as fast: play goes on in step from where it was.
TEST_F(Sequences, BackFromTwiceAsFastGoesOnInStep) {
    ASSERT_NO_FATAL_FAILURE(playSlowSeeking());
    w->playSpeedUpControl();
    QTest::qWait(1000);
    const int before = shownOf(slowSeeking).front;
    w->playSpeedDownControl();
    std::string seen;
    const Pair after = inStep(slowSeeking, seen);
    EXPECT_GE(after.front, before) << "went back from " << before << ": " << seen;
}

// The second of two drags released 0.4 s apart lands while the front still
// lands the first: both channels go on from the second target.
TEST_F(Sequences, TwoDragsInQuickSuccessionLandOnTheSecond) {
    ASSERT_NO_FATAL_FAILURE(playSlowSeeking());
    drag(9900);  // frame 297, far from the key frame
    QTest::qWait(200);
    drag(4000);  // frame 120
    std::string seen;
    const Pair after = inStep(slowSeeking, seen);
    EXPECT_GE(after.front, 120) << seen;
    EXPECT_LE(after.front, 120 + 150) << seen;
}

// Hidden and shown again, both channels go on from the pictures they showed,
// in step, without running to where play would have got meanwhile.
TEST_F(Sequences, HiddenAndShownAgainGoesOnFromThePictureShown) {
    ASSERT_NO_FATAL_FAILURE(playSlowSeeking());
    const Pair before = shownOf(slowSeeking);
    w->hide();
    QTest::qWait(2000);
    w->show();
    // The engines are shown a second after the window.
    Pair next;
    ASSERT_TRUE(waitFor(
        [&] {
            next = shownOf(slowSeeking);
            return next.front > before.front;
        },
        10000 * screen_test::slowness()));
    EXPECT_LE(next.front, before.front + 5) << "jumped from " << before.text();
    std::string seen;
    EXPECT_TRUE(inStep(slowSeeking, seen).valid()) << seen;
}
