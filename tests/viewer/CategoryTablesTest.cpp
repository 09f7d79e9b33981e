/*
 * Checks how the window turns its lists into four category tables (all, always, event and user).
 * The checks cover cell text and colours, headers, half-width columns, tab switching and the
 * single- and double-click handling that picks a recording for play. The fixture writes
 * playlistEntries, categoryPaths and categoryCounts directly with add, then calls
 * setupTableColumns, which the tests rely on to fill the tables. Clicks are sent with QTest or by
 * emitting a table's signal, and the results are read back from the window's fields and widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "CardTestSupport.h"
#include "shell/FileHandleThread.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

// Sizes are expected in the cells as whole MiB rounded down: 2 MiB - 1 bytes shows as "1 M".
constexpr qint64 MiB = 1048576;

// The style a table is expected to carry after a double-click and after a click on the row already
// playing; selection text is orange.
const char playingStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color:orange;}";
// The style expected after a click on another row while playing or paused; selection text is
// white.
const char selectingStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color: rgb(255, 255, "
    "255);}";

class CategoryTables : public ::testing::Test {
protected:
    CategoryTables() {
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // Both arrays follow category order 1 to 4, so index i matches categoryPaths[i] and
        // displayedCategory i.
        tables = {window.ui.allRec_tableWidget, window.ui.constantRec_tableWidget,
                  window.ui.eventRec_tableWidget, window.ui.userRec_tableWidget};
        tabs = {window.ui.allList_Button, window.ui.alwaysList_Button, window.ui.eventList_Button,
                window.ui.userList_Button};
    }

    // The recording is on disk too (a small file), so that playing it is not
    // refused.
    void add(int category, const QString& name, qint64 size) {
        const QString path = card.path() + "/recording/x/" + name;
        // The same name is added to several categories, so the file is made only once; its 16
        // bytes differ from the size shown in the table.
        if (!QFile::exists(path)) makeRecording(path, 16);
        // The three lists must stay in step: the entry, the path at index category - 1, and the
        // count.
        window.playlistEntries.append({category, name, size});
        window.categoryPaths[category - 1] << path;
        ++window.categoryCounts[category - 1];
    }

    // Three recordings in the all list, two of them also always, one event.
    void fillSample() {
        // 2 MiB - 1 is 2097151 bytes, which is 1.99 MiB, shown as "1 M".
        add(1, "2015_01_02_10_00_00_ch0.avi", 2 * MiB - 1);
        add(1, "nounderscore.avi", 100 * MiB);
        add(1, "2015_01_02_10_02_00_ch0.avi", 3 * MiB);
        add(2, "2015_01_02_10_00_00_ch0.avi", 2 * MiB - 1);
        add(2, "2015_01_02_10_02_00_ch0.avi", 3 * MiB);
        add(3, "nounderscore.avi", 100 * MiB);
        window.setupTableColumns();
    }

    QTemporaryDir card;
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
    std::array<QTableWidget*, 4> tables{};
    std::array<QPushButton*, 4> tabs{};
};

TEST_F(CategoryTables, CellsShowNameAndSizeOnAlternatingRows) {
    fillSample();
    // The all, always, event and user tables get 3, 2, 1 and 0 rows, one per added entry.
    const int rows[4] = {3, 2, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tables[i]->rowCount(), rows[i]) << i;
        EXPECT_EQ(tables[i]->columnCount(), 2) << i;
    }

    const struct {
        int table, row;
        const char* name;
        const char* size;
    } cells[] = {
        {0, 0, "   2015_01_02_10_00_00", "1 M"},  // cut at the last "_"
        {0, 1, "   nounderscore.avi", "100 M"},  {0, 2, "   2015_01_02_10_02_00", "3 M"},
        {1, 0, "   2015_01_02_10_00_00", "1 M"}, {1, 1, "   2015_01_02_10_02_00", "3 M"},
        {2, 0, "   nounderscore.avi", "100 M"},
    };
    for (const auto& c : cells) {
        QTableWidget* table = tables[c.table];
        QTableWidgetItem* name = table->item(c.row, 0);
        QTableWidgetItem* size = table->item(c.row, 1);
        ASSERT_TRUE(name && size);
        EXPECT_EQ(name->text(), QString(c.name));
        EXPECT_EQ(size->text(), QString(c.size));
        EXPECT_EQ(name->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
        EXPECT_EQ(size->textAlignment(), int(Qt::AlignCenter));
        // Black on even rows, rgb(15, 15, 15) on odd ones, counted per table.
        const QColor background = c.row % 2 ? QColor(15, 15, 15) : QColor(0, 0, 0);
        for (QTableWidgetItem* item : {name, size}) {
            EXPECT_EQ(item->background(), QBrush(background));
            EXPECT_EQ(item->foreground(), QBrush(Qt::white));
            EXPECT_FALSE(item->data(Qt::FontRole).isValid());
        }
        // Every filled row is expected to be 31 pixels high.
        EXPECT_EQ(table->rowHeight(c.row), 31);
    }
}

TEST_F(CategoryTables, HeadersSelectionAndHalfWidthColumns) {
    fillSample();
    for (QTableWidget* table : tables) {
        EXPECT_EQ(table->selectionMode(), QAbstractItemView::MultiSelection);
        EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        const char* texts[2] = {"Name", "Size"};
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* header = table->horizontalHeaderItem(column);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->text(), QString(texts[column]));
            EXPECT_EQ(header->font(), window.ui.constantRec_tableWidget->font());
            EXPECT_EQ(header->background(), QBrush(QColor(34, 36, 38)));
            EXPECT_EQ(header->foreground(), QBrush(Qt::white));
        }
    }

    // A 702-pixel table gives 351 per column; 703 also gives 351, so the odd pixel is dropped.
    for (int width : {702, 703}) {
        for (QTableWidget* table : tables) table->resize(width, 300);
        window.setupTableColumns();
        for (QTableWidget* table : tables) {
            EXPECT_EQ(table->columnWidth(0), 351) << width;
            EXPECT_EQ(table->columnWidth(1), 351) << width;
        }
    }

    // A window resize lays the tables out anew and then fits the columns.
    window.resize(1600, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(1024, 576);
    QCoreApplication::processEvents();
    // After the resize the all table is 379 wide and each column 189, half of 379 rounded down.
    EXPECT_EQ(window.ui.allRec_tableWidget->width(), 379);
    EXPECT_EQ(window.ui.allRec_tableWidget->columnWidth(0), 189);
    EXPECT_EQ(window.ui.allRec_tableWidget->columnWidth(1), 189);
}

TEST_F(CategoryTables, TabsShowOneTableAndKeepTheSelection) {
    fillSample();
    // Selection state set beforehand, to check that tab clicks leave it unchanged.
    window.selectedRow = 1;
    window.currentIndex = 1;
    window.selectedFilePath = "/chosen";

    const QIcon* on[4] = {&window.allTabOnIcon, &window.alwaysTabOnIcon, &window.eventTabOnIcon,
                          &window.userTabOnIcon};
    const QIcon* off[4] = {&window.allTabOffIcon, &window.alwaysTabOffIcon, &window.eventTabOffIcon,
                           &window.userTabOffIcon};
    const auto expectShown = [&](int shown, const char* when) {
        EXPECT_EQ(window.displayedCategory, shown) << when;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tables[i]->isHidden(), i != shown) << when << " table " << i;
            // cacheKey identifies the icon's data, so equal keys mean the tab shows that very
            // icon.
            EXPECT_EQ(tabs[i]->icon().cacheKey(), (i == shown ? on[i] : off[i])->cacheKey())
                << when << " tab " << i;
        }
    };

    // The sequence ends on tab 2, which the check after setupTableColumns relies on.
    for (int k : {2, 3, 1, 0, 2}) {
        QTest::mouseClick(tabs[k], Qt::LeftButton);
        expectShown(k, "tab click");
    }
    EXPECT_EQ(window.selectedRow, 1);
    EXPECT_EQ(window.currentIndex, 1);
    EXPECT_EQ(window.selectedFilePath, QString("/chosen"));

    // A rescan or a resize keeps the chosen tab on show.
    window.setupTableColumns();
    expectShown(2, "after refill");
}

TEST_F(CategoryTables, SingleClickSelectsForPlayAndCopy) {
    fillSample();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableWidget* all = window.ui.allRec_tableWidget;

    const struct {
        FFMPEG_STATE state;
        int currentIndex;
        int row;
        FFMPEG_STATE stateAfter;
        bool pauseIcon;
        const char* style;
    } cases[] = {
        {FFMPEG_PLAYING_STATE, 0, 2, FFMPEG_PLAYING_STATE, true, selectingStyle},
        {FFMPEG_PLAYING_STATE, 2, 2, FFMPEG_PLAYING_STATE, true, playingStyle},
        {FFMPEG_PAUSED_STATE, 0, 1, FFMPEG_STOPPED_STATE, false, selectingStyle},
        {FFMPEG_STATE(0), 0, 0, FFMPEG_STOPPED_STATE, false, playingStyle},
    };
    // Clicking a row other than the playing one keeps playback and the pause icon; clicking the
    // playing row gives the playing style; paused or any other state ends stopped with the play
    // icon.
    for (const auto& c : cases) {
        window.playerState = c.state;
        window.currentIndex = c.currentIndex;
        window.currentCategory = 0;
        // Disabled first, so the test can see the click enable them again.
        window.ui.playpause_button->setEnabled(false);
        window.ui.rewind_button->setEnabled(false);
        window.ui.forward_button->setEnabled(false);

        const QRect cell = all->visualItemRect(all->item(c.row, 0));
        // Clicked through the viewport at the cell's centre, so the table's own mouse handling
        // runs.
        QTest::mouseClick(all->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

        EXPECT_EQ(window.playerState, c.stateAfter) << c.row;
        EXPECT_EQ(window.ui.playpause_button->icon().cacheKey(),
                  (c.pauseIcon ? window.pauseIcon : window.playIcon).cacheKey());
        EXPECT_TRUE(window.ui.playpause_button->isEnabled());
        EXPECT_TRUE(window.ui.rewind_button->isEnabled());
        EXPECT_TRUE(window.ui.forward_button->isEnabled());
        EXPECT_EQ(all->styleSheet(), QString(c.style));
        EXPECT_EQ(window.selectedRow, c.row);
        // currentIndex follows the clicked row even while a different row keeps playing.
        EXPECT_EQ(window.currentIndex, c.row);
        EXPECT_EQ(window.selectedFilePath, window.categoryPaths[0][c.row]);
        EXPECT_EQ(window.currentCategory, 0);
    }
}

TEST_F(CategoryTables, DoubleClickAsksToPlayUnlessALoadIsPending) {
    fillSample();
    // A user row is added, so every table has a row to double-click; setupTableColumns rebuilds
    // the tables to show it.
    add(4, "2015_01_02_11_00_00_ch0.avi", 2 * MiB);
    window.setupTableColumns();
    // The request is watched here, not copied.
    QObject::disconnect(&window, &Velmor_MediaPlayer::makeDispFile, window.dispFileThread, nullptr);

    // table, row, pending: all and always ignore a pending load entirely, event
    // and user still take the playing style.
    const struct {
        int table;
        int row;
        bool pending;
        bool styled;
        bool requested;
        // All and always tables: a pending load does nothing, otherwise a request with the time
        // label cleared. Event and user tables: always styled, a request only without a pending
        // load, and the time label kept.
        bool timeCleared;
    } cases[] = {
        {0, 2, true, false, false, false}, {0, 2, false, true, true, true},
        {1, 1, true, false, false, false}, {1, 1, false, true, true, true},
        {2, 0, true, true, false, false},  {2, 0, false, true, true, false},
        {3, 0, true, true, false, false},  {3, 0, false, true, true, false},
    };
    for (const auto& c : cases) {
        QTableWidget* table = tables[c.table];
        // The tab is clicked first, so the shown table is the one double-clicked.
        QTest::mouseClick(tabs[c.table], Qt::LeftButton);
        // Cleared, so any style set by the handler is visible.
        table->setStyleSheet(QString());
        window.loadPending = c.pending;
        // Preset to -1, to show that selectedRow and currentCategory are set only when a request
        // goes out.
        window.selectedRow = -1;
        window.currentCategory = -1;
        window.ui.timeLabel->setText("00:01:02");

        QSignalSpy requests(&window, &Velmor_MediaPlayer::makeDispFile);
        // Emitted on the size cell: any cell of the row is enough.
        emit table->itemDoubleClicked(table->item(c.row, 1));

        EXPECT_EQ(requests.count(), c.requested ? 1 : 0) << c.table;
        EXPECT_EQ(table->styleSheet(), QString(c.styled ? playingStyle : "")) << c.table;
        EXPECT_EQ(window.selectedRow, c.requested ? c.row : -1) << c.table;
        EXPECT_EQ(window.currentCategory, c.requested ? c.table : -1) << c.table;
        EXPECT_EQ(window.ui.timeLabel->text(), QString(c.timeCleared ? "" : "00:01:02")) << c.table;
    }
}

TEST_F(CategoryTables, SelectCurrentRowMarksTheRowInTheListThatPlays) {
    fillSample();
    window.currentCategory = 1;
    window.selectedRow = 1;
    window.selectCurrentRow();
    // Only the table of currentCategory gets the row marked.
    EXPECT_TRUE(tables[1]->selectionModel()->isRowSelected(1, QModelIndex()));
    EXPECT_FALSE(tables[0]->selectionModel()->isRowSelected(1, QModelIndex()));
    // Selecting it again keeps it marked, although the tables toggle rows a
    // user clicks.
    window.selectCurrentRow();
    EXPECT_TRUE(tables[1]->selectionModel()->isRowSelected(1, QModelIndex()));

    // Cleared, so the last check shows that this call selected nothing.
    tables[1]->clearSelection();
    // Category 5 matches none of the four tables, so no row is expected to be marked.
    window.currentCategory = 5;
    window.selectCurrentRow();
    for (QTableWidget* table : tables) EXPECT_TRUE(table->selectedItems().isEmpty());
}

}  // namespace
