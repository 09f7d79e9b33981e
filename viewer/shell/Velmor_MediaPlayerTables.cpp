// The four category tables (all, always, event, user), their tabs and the
// selection of a recording by single and double click.

#include <QAbstractButton>
#include <QBrush>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "PlaylistCell.h"
#include "Velmor_MediaPlayer.h"
#include "msg_popup.h"
#include "platform/EngineLink.h"

namespace {

const char playingTableStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color:orange;}";
const char selectingTableStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color: rgb(255, 255, "
    "255);}";

constexpr int categoryTableCount = 4;
constexpr int playlistRowHeight = 31;

// "2015_01_02_10_00_00_ch0.avi" shows as "   2015_01_02_10_00_00".
QString nameCellText(const QString& fileName) {
    const int cut = fileName.lastIndexOf(QLatin1Char('_'));
    return QLatin1String("   ") + (cut < 0 ? fileName : fileName.left(cut));
}

QString sizeCellText(qint64 size) { return QString::number(size / 1048576) + QLatin1String(" M"); }

bool sameEntries(const QList<PlaylistEntry>& a, const QList<PlaylistEntry>& b) {
    if (a.size() != b.size()) return false;
    // A list that was not changed since it was copied still shares its data.
    if (a.isEmpty() || a.constBegin() == b.constBegin()) return true;
    for (int i = 0; i < a.size(); ++i) {
        const PlaylistEntry& x = a.at(i);
        const PlaylistEntry& y = b.at(i);
        if (x.category != y.category || x.size != y.size || x.fileName != y.fileName) return false;
    }
    return true;
}

QIcon resourceIcon(const char* name) {
    return QIcon(engine::resourcePath(QString::fromUtf8(name)));
}

const char tableStyle[] =
    "QTableWidget {selection-background-color: #7fb700;} QAbstractItemView {background-color: "
    "rgb(255, 255, 255); selection-background-color: #7fb700; selection-color: orange;}";

}  // namespace

// The open button, the category tabs (all on show) and their tables.
void Velmor_MediaPlayer::initTables() {
    allTabOffIcon = resourceIcon("tap_all_off.png");
    allTabOnIcon = resourceIcon("tap_all_on.png");
    alwaysTabOffIcon = resourceIcon("tap_always_off.jpg");
    alwaysTabOnIcon = resourceIcon("tap_always_on.jpg");
    eventTabOffIcon = resourceIcon("tap_event_off.jpg");
    eventTabOnIcon = resourceIcon("tap_event_on.jpg");
    userTabOffIcon = resourceIcon("tap_user_off.jpg");
    userTabOnIcon = resourceIcon("tap_user_on.jpg");
    ui.allList_Button->setIcon(allTabOnIcon);
    ui.alwaysList_Button->setIcon(alwaysTabOffIcon);
    ui.eventList_Button->setIcon(eventTabOffIcon);
    ui.userList_Button->setIcon(userTabOffIcon);

    ui.allRec_tableWidget->show();
    ui.constantRec_tableWidget->hide();
    ui.eventRec_tableWidget->hide();
    ui.userRec_tableWidget->hide();
    for (QTableWidget* table : {ui.allRec_tableWidget, ui.constantRec_tableWidget,
                                ui.eventRec_tableWidget, ui.userRec_tableWidget})
        table->setStyleSheet(QLatin1String(tableStyle));

    connect(ui.openButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::openFile);
    connect(ui.allList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::allListButtonClicked);
    connect(ui.alwaysList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::alwaysListButtonClicked);
    connect(ui.eventList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::eventListButtonClicked);
    connect(ui.userList_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::userListButtonClicked);

    connect(ui.allRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListAll);
    connect(ui.constantRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListConst);
    connect(ui.eventRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListEvent);
    connect(ui.userRec_tableWidget, &QTableWidget::itemDoubleClicked, this,
            &Velmor_MediaPlayer::selectPlayListUser);
    connect(ui.allRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListAllstatus);
    connect(ui.constantRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListConstantstatus);
    connect(ui.eventRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListEventstatus);
    connect(ui.userRec_tableWidget, &QTableWidget::itemClicked, this,
            &Velmor_MediaPlayer::selectPlayListUserstatus);
}

QTableWidget* Velmor_MediaPlayer::categoryTable(int categoryIndex) const {
    switch (categoryIndex) {
        case 0:
            return ui.allRec_tableWidget;
        case 1:
            return ui.constantRec_tableWidget;
        case 2:
            return ui.eventRec_tableWidget;
        case 3:
            return ui.userRec_tableWidget;
        default:
            return nullptr;
    }
}

void Velmor_MediaPlayer::setupTableColumns() {
    const QFont headerFont = ui.constantRec_tableWidget->font();
    const QBrush headerBackground(QColor(34, 36, 38));
    const QBrush headerForeground(Qt::white);
    const QString headerTexts[2] = {tr("Name"), tr("Size")};

    for (int i = 0; i < categoryTableCount; ++i) {
        QTableWidget* table = categoryTable(i);
        table->setUpdatesEnabled(false);
        table->setColumnCount(2);
        // Every row has the cells' height: given to the rows as they are made,
        // not row by row afterwards (each a resize of the header).
        table->verticalHeader()->setDefaultSectionSize(playlistRowHeight);
        table->setRowCount(categoryCounts[i]);
        table->setSelectionMode(QAbstractItemView::MultiSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* header = table->horizontalHeaderItem(column);
            if (!header) {
                header = new QTableWidgetItem;
                table->setHorizontalHeaderItem(column, header);
            }
            header->setText(headerTexts[column]);
            header->setFont(headerFont);
            header->setBackground(headerBackground);
            header->setForeground(headerForeground);
        }
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }

    // The cells are made again only when the lists changed: a resize, which
    // comes here too, keeps the items (and the user's selection) it has.
    bool listsChanged = !tables.filled || !sameEntries(tables.filledEntries, playlistEntries);
    for (int i = 0; i < categoryTableCount && !listsChanged; ++i)
        listsChanged = tables.filledCounts[i] != categoryCounts[i];
    if (listsChanged) {
        fillPlaylistTables();
        tables.filledEntries = playlistEntries;
        std::copy(categoryCounts, categoryCounts + categoryTableCount, tables.filledCounts);
        tables.filled = true;
    }

    for (int i = 0; i < categoryTableCount; ++i) {
        QTableWidget* table = categoryTable(i);
        const int half = table->width() / 2;
        table->setColumnWidth(0, half);
        table->setColumnWidth(1, half);
        table->setUpdatesEnabled(true);
    }

    // The tab the user chose stays on show, so the visible table is always the
    // one whose list the selection slots read.
    showCategoryTable(displayedCategory);
}

void Velmor_MediaPlayer::fillPlaylistTables() {
    // New rows carry no highlight over from the recordings shown before.
    for (int i = 0; i < categoryTableCount; ++i) categoryTable(i)->clearSelection();
    tables.playMarkCategory = tables.playMarkRow = -1;

    // Each cell set would tell the views of its change, one by one; the
    // models are quiet while the cells are made and tell it once afterwards.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (int i = 0; i < categoryTableCount; ++i)
        quiet.push_back(std::make_unique<QSignalBlocker>(categoryTable(i)->model()));
    int nextRow[categoryTableCount] = {};
    for (const PlaylistEntry& entry : playlistEntries) {
        const int index = entry.category - 1;
        QTableWidget* table = categoryTable(index);
        if (!table) continue;
        const int row = nextRow[index]++;
        if (row >= table->rowCount()) continue;

        const bool odd = row % 2 != 0;
        table->setItem(
            row, 0,
            new PlaylistCell(nameCellText(entry.fileName), Qt::AlignLeft | Qt::AlignVCenter, odd));
        table->setItem(row, 1, new PlaylistCell(sizeCellText(entry.size), Qt::AlignCenter, odd));
    }
    quiet.clear();
    for (int i = 0; i < categoryTableCount; ++i) {
        QAbstractItemModel* model = categoryTable(i)->model();
        if (model->rowCount() > 0)
            emit model->dataChanged(model->index(0, 0),
                                    model->index(model->rowCount() - 1, model->columnCount() - 1));
    }
}

void Velmor_MediaPlayer::showCategoryTable(int categoryIndex) {
    const struct {
        QPushButton* button;
        const QIcon* on;
        const QIcon* off;
    } tabs[categoryTableCount] = {
        {ui.allList_Button, &allTabOnIcon, &allTabOffIcon},
        {ui.alwaysList_Button, &alwaysTabOnIcon, &alwaysTabOffIcon},
        {ui.eventList_Button, &eventTabOnIcon, &eventTabOffIcon},
        {ui.userList_Button, &userTabOnIcon, &userTabOffIcon},
    };
    displayedCategory = categoryIndex;
    for (int i = 0; i < categoryTableCount; ++i) {
        const bool shown = i == categoryIndex;
        tabs[i].button->setIcon(shown ? *tabs[i].on : *tabs[i].off);
        categoryTable(i)->setVisible(shown);
    }
}

void Velmor_MediaPlayer::allListButtonClicked() { showCategoryTable(0); }
void Velmor_MediaPlayer::alwaysListButtonClicked() { showCategoryTable(1); }
void Velmor_MediaPlayer::eventListButtonClicked() { showCategoryTable(2); }
void Velmor_MediaPlayer::userListButtonClicked() { showCategoryTable(3); }

// A double click asks to play the row. On the all and always tables a pending
// load ignores it entirely; on the event and user tables the playing style is
// set first. The row is looked up in the clicked table's own list, and a
// recording that is gone is refused before anything changes.
void Velmor_MediaPlayer::playRowOf(int categoryIndex, QTableWidgetItem* item, bool styleFirst) {
    QTableWidget* table = categoryTable(categoryIndex);
    if (loadPending) {
        if (styleFirst) table->setStyleSheet(QLatin1String(playingTableStyle));
        return;
    }
    const int row = item->row();
    if (!recordingPlayable(categoryIndex, row)) return;
    table->setStyleSheet(QLatin1String(playingTableStyle));
    if (!styleFirst) ui.timeLabel->clear();
    selectedRow = row;
    currentCategory = categoryIndex;
    markPlayingRow(categoryIndex, row);
    // Sets loadPending until the display copies are ready.
    playFileAt(selectedRow);
}

void Velmor_MediaPlayer::selectPlayListAll(QTableWidgetItem* item) { playRowOf(0, item, false); }
void Velmor_MediaPlayer::selectPlayListConst(QTableWidgetItem* item) { playRowOf(1, item, false); }
void Velmor_MediaPlayer::selectPlayListEvent(QTableWidgetItem* item) { playRowOf(2, item, true); }
void Velmor_MediaPlayer::selectPlayListUser(QTableWidgetItem* item) { playRowOf(3, item, true); }

// A single click selects the row for the play button and the backup copy. The
// row that plays keeps its orange text. Unless playback runs, the state becomes
// stopped so that the play button starts the selected recording, which is
// always looked up in the list it was clicked in.
void Velmor_MediaPlayer::selectRowOf(int categoryIndex, QTableWidgetItem* item) {
    QTableWidget* table = categoryTable(categoryIndex);
    const int row = item->row();
    const bool playingRow = categoryIndex == currentCategory && row == currentIndex;
    table->setStyleSheet(QLatin1String(playingRow ? playingTableStyle : selectingTableStyle));

    if (playerState == FFMPEG_PLAYING_STATE) {
        ui.playpause_button->setIcon(pauseIcon);
    } else {
        ui.playpause_button->setIcon(playIcon);
        playerState = FFMPEG_STOPPED_STATE;
    }
    ui.playpause_button->setEnabled(true);
    ui.rewind_button->setEnabled(true);
    ui.forward_button->setEnabled(true);

    selectedRow = row;
    currentIndex = row;
    currentCategory = categoryIndex;
    selectedFilePath = categoryPaths[categoryIndex].value(row);
    // A row the user clicks is theirs to mark or unmark, playing or not.
    if (categoryIndex == tables.playMarkCategory && row == tables.playMarkRow)
        tables.playMarkCategory = tables.playMarkRow = -1;
}

void Velmor_MediaPlayer::selectPlayListAllstatus(QTableWidgetItem* item) { selectRowOf(0, item); }
void Velmor_MediaPlayer::selectPlayListConstantstatus(QTableWidgetItem* item) {
    selectRowOf(1, item);
}
void Velmor_MediaPlayer::selectPlayListEventstatus(QTableWidgetItem* item) { selectRowOf(2, item); }
void Velmor_MediaPlayer::selectPlayListUserstatus(QTableWidgetItem* item) { selectRowOf(3, item); }

// Rewind and forward step selectedRow; this marks it in the list that plays.
void Velmor_MediaPlayer::selectCurrentRow() { markPlayingRow(currentCategory, selectedRow); }

// The row that plays is added to the selection, never taken out of it (in the
// tables' multi-selection mode selecting a marked row again would unmark it).
// The row marked before only because it played loses its mark, so the
// highlight shows what plays beside the rows picked for a backup copy.
void Velmor_MediaPlayer::markPlayingRow(int categoryIndex, int row) {
    QTableWidget* table = categoryTable(categoryIndex);
    if (!table) return;
    const QModelIndex index = table->model()->index(row, 0);
    if (!index.isValid()) return;
    const bool sameRow = categoryIndex == tables.playMarkCategory && row == tables.playMarkRow;
    if (!sameRow) {
        if (QTableWidget* old = categoryTable(tables.playMarkCategory)) {
            const QModelIndex oldIndex = old->model()->index(tables.playMarkRow, 0);
            if (oldIndex.isValid())
                old->selectionModel()->select(
                    oldIndex, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
    }
    table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tables.playMarkCategory = categoryIndex;
    tables.playMarkRow = row;
}

// A recording that is gone (card removed) is refused with the viewer's
// warning; the caller then changes nothing.
bool Velmor_MediaPlayer::recordingPlayable(int categoryIndex, int row) {
    const QString path = categoryIndex >= 0 && categoryIndex < 6
                             ? categoryPaths[categoryIndex].value(row)
                             : QString();
    if (!path.isEmpty() && QFileInfo::exists(path)) return true;
    msg_popup popup(this);
    popup.showMessage(msg_popup::WarningMessage, tr("file not exist!!!"));
    return false;
}
