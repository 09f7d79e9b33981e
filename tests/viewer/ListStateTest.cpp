// What the lists show and which recording a request plays: a refused
// recording changes nothing, a single click plays from the list it was made
// in, play works after the last recording of a list, and the row that plays
// stays marked.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "CardTestSupport.h"
#include "shell/FileHandleThread.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

constexpr qint64 MiB = 1048576;

class ListState : public ::testing::Test {
protected:
    void SetUp() override {
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.driveProbe = [](const QString&) { return platform::DriveInfo{}; };
        // Requests are watched here, not copied.
        QObject::disconnect(&window, &Velmor_MediaPlayer::makeDispFile, window.dispFileThread,
                            nullptr);
        makeCard(card.path() + "/recording", "10");
        window.resize(1024, 576);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.openRecordingFolder(card.path() + "/recording");
        ASSERT_EQ(window.categoryCounts[0], 6);
        ASSERT_EQ(window.categoryCounts[2], 2);
    }

    // Four normal recordings and two event recordings, stamped at the given hour.
    static void makeCard(const QString& recording, const QString& hour) {
        for (int n = 0; n < 4; ++n)
            makeRecording(
                QString("%1/normal/2015_03_02_%2_0%3_00_ch0.avi").arg(recording, hour).arg(n),
                2 * MiB);
        for (int n = 0; n < 2; ++n)
            makeRecording(
                QString("%1/event/e_2015_03_02_%2_3%3_00_ch0.avi").arg(recording, hour).arg(n),
                2 * MiB);
    }

    QTableWidget* table(int category) const {
        QTableWidget* tables[] = {window.ui.allRec_tableWidget, window.ui.constantRec_tableWidget,
                                  window.ui.eventRec_tableWidget, window.ui.userRec_tableWidget};
        return tables[category];
    }

    QList<int> markedRows(int category) const {
        QList<int> rows;
        for (const QModelIndex& index : table(category)->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    void clickRow(int category, int row) {
        QTableWidget* t = table(category);
        const QRect cell = t->visualItemRect(t->item(row, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    // The front recording of every play request made since the spy was made.
    QStringList requested(QSignalSpy& spy) const {
        QStringList fronts;
        for (const QList<QVariant>& call : spy) fronts << call.at(0).toStringList().value(0);
        return fronts;
    }

    QTemporaryDir card;
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
};

// Everything a refused request must leave as it was.
struct ListSnapshot {
    QString title, time;
    int currentCategory, currentIndex, selectedRow;
    bool play, rewind, forward, loadPending;
    QStringList styles;
    QList<QList<int>> marked;

    bool operator==(const ListSnapshot& o) const {
        return title == o.title && time == o.time && currentCategory == o.currentCategory &&
               currentIndex == o.currentIndex && selectedRow == o.selectedRow && play == o.play &&
               rewind == o.rewind && forward == o.forward && loadPending == o.loadPending &&
               styles == o.styles && marked == o.marked;
    }
};

TEST_F(ListState, ARefusedRecordingChangesNothing) {
    // Row 2 of the all list and row 1 of the event list are gone from the card.
    ASSERT_TRUE(QFile::remove(window.categoryPaths[0][2]));
    ASSERT_TRUE(QFile::remove(window.categoryPaths[2][1]));

    auto snapshot = [&] {
        ListSnapshot s{window.windowTitle(),
                       window.ui.timeLabel->text(),
                       window.currentCategory,
                       window.currentIndex,
                       window.selectedRow,
                       window.ui.playpause_button->isEnabled(),
                       window.ui.rewind_button->isEnabled(),
                       window.ui.forward_button->isEnabled(),
                       window.loadPending,
                       {},
                       {}};
        for (int c = 0; c < 4; ++c) {
            s.styles << table(c)->styleSheet();
            s.marked << markedRows(c);
        }
        return s;
    };

    const struct {
        const char* what;
        int playingRow;  // row of the all list that plays
        std::function<void()> step;
    } cases[] = {
        {"double click in the all table", 1,
         [&] { emit table(0)->itemDoubleClicked(table(0)->item(2, 0)); }},
        {"double click in the event table", 1,
         [&] { emit table(2)->itemDoubleClicked(table(2)->item(1, 0)); }},
        {"previous", 3, [&] { window.rewind(); }},
        {"next", 1, [&] { window.forward(); }},
        {"next after the end", 1, [&] { window.nextPlay(); }},
    };
    for (const auto& c : cases) {
        // Row playingRow of the all list plays.
        window.playerState = FFMPEG_PLAYING_STATE;
        window.currentCategory = 0;
        window.currentIndex = window.selectedRow = c.playingRow;
        window.setWindowTitle("playing_ch0.avi");
        window.ui.timeLabel->setText("00:01:02");
        for (QPushButton* b :
             {window.ui.playpause_button, window.ui.rewind_button, window.ui.forward_button})
            b->setEnabled(true);
        for (int k = 0; k < 4; ++k) table(k)->setStyleSheet(QString());
        table(0)->clearSelection();
        table(0)->selectRow(c.playingRow);

        const ListSnapshot before = snapshot();
        QSignalSpy requests(&window, &Velmor_MediaPlayer::makeDispFile);
        const QStringList shown = messagesDuring(&window, c.step);
        EXPECT_EQ(shown, QStringList("Warning: file not exist!!!")) << c.what;
        EXPECT_EQ(requests.count(), 0) << c.what;
        EXPECT_TRUE(snapshot() == before) << c.what;
    }
}

TEST_F(ListState, PlayAfterASingleClickPlaysTheClickedList) {
    // The all list played and is paused; the user picks a row of the event list.
    window.currentCategory = 0;
    window.currentIndex = window.selectedRow = 3;
    window.playerState = FFMPEG_PAUSED_STATE;
    QTest::mouseClick(window.ui.eventList_Button, Qt::LeftButton);
    clickRow(2, 1);
    EXPECT_EQ(window.playerState, FFMPEG_STOPPED_STATE);

    QSignalSpy requests(&window, &Velmor_MediaPlayer::makeDispFile);
    QTest::mouseClick(window.ui.playpause_button, Qt::LeftButton);
    EXPECT_EQ(requested(requests), QStringList(window.categoryPaths[2][1]));
    EXPECT_EQ(window.currentCategory, 2);
    EXPECT_EQ(window.currentIndex, 1);
}

TEST_F(ListState, PlayAfterTheLastRecordingEndedPlaysItAgain) {
    const QString last = window.categoryPaths[0][5];
    const struct {
        const char* what;
        std::function<void()> press;
    } presses[] = {
        {"play button", [&] { QTest::mouseClick(window.ui.playpause_button, Qt::LeftButton); }},
        {"space", [&] { QTest::keyClick(&window, Qt::Key_Space); }},
    };
    for (const auto& p : presses) {
        window.loadPending = false;
        window.currentCategory = 0;
        window.currentIndex = window.selectedRow = 5;
        window.stateChanged(FFMPEG_END_STATE, FFMPEG_PLAYING_STATE);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.endOfList; }, 5000)) << p.what;
        ASSERT_TRUE(window.ui.playpause_button->isEnabled()) << p.what;

        QSignalSpy requests(&window, &Velmor_MediaPlayer::makeDispFile);
        p.press();
        EXPECT_EQ(requested(requests), QStringList(last)) << p.what;
        EXPECT_FALSE(window.endOfList) << p.what;
    }
}

TEST_F(ListState, TheRowThatPlaysStaysMarked) {
    // The user marks rows 0 and 4 for a backup copy; row 1 plays.
    clickRow(0, 0);
    clickRow(0, 4);
    window.currentCategory = 0;
    window.currentIndex = window.selectedRow = 1;
    window.playerState = FFMPEG_PLAYING_STATE;

    window.selectCurrentRow();
    window.selectCurrentRow();
    EXPECT_EQ(markedRows(0), QList<int>({0, 1, 4}));

    // Next and back again: the row that plays is marked each time, and the
    // one that played before loses its mark; the user's marks stay.
    window.forward();
    EXPECT_EQ(window.currentIndex, 2);
    EXPECT_EQ(markedRows(0), QList<int>({0, 2, 4}));
    window.rewind();
    EXPECT_EQ(window.currentIndex, 1);
    EXPECT_EQ(markedRows(0), QList<int>({0, 1, 4}));

    // Double clicks (a click, then the double click) on rows 3, then 5, then
    // the playing row 5 again: only the row in play is marked beside the
    // user's rows.
    for (int row : {3, 5, 5}) {
        // As when the recording asked for last plays.
        window.closeLoadingPopup();
        window.setControlsEnabled(true);
        window.loadPending = false;
        QTableWidget* t = table(0);
        const QPoint at = t->visualItemRect(t->item(row, 0)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(window.currentIndex, row);
        QList<int> expected{0, 4, row};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(markedRows(0), expected) << row;
    }

    // A resize keeps the marks.
    const QList<int> marked = markedRows(0);
    window.resize(1280, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(markedRows(0), marked);

    // Another card starts with nothing marked.
    QTemporaryDir other;
    makeCard(other.path() + "/recording", "11");
    window.openRecordingFolder(other.path() + "/recording");
    ASSERT_EQ(window.categoryCounts[0], 6);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(markedRows(c), QList<int>()) << c;
}

}  // namespace
