// The main form on its own, before the main window changes it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QMainWindow>

#include "geometry/LayoutTables.h"
#include "ui_Velmor_MediaPlayer.h"

namespace {

// The generated form is set up on a plain QMainWindow with no Velmor_MediaPlayer, so every value
// checked here comes from the form alone.
class MainForm : public ::testing::Test {
protected:
    void SetUp() override { ui.setupUi(&window); }
    QMainWindow window;
    Ui_QuarnixClass ui;
};

TEST_F(MainForm, WindowStartsAtTheFormSize) {
    EXPECT_EQ(window.objectName(), QString("QuarnixClass"));
    // The form's starting size differs from its base size of 1920x1080, and it resizes in steps of
    // 3 pixels.
    EXPECT_EQ(window.size(), QSize(1943, 1053));
    EXPECT_EQ(window.baseSize(), QSize(1920, 1080));
    EXPECT_EQ(window.sizeIncrement(), QSize(3, 3));
    EXPECT_EQ(window.centralWidget(), ui.centralWidget);
    EXPECT_EQ(window.windowTitle(), QString("Velmor Player"));
}

// The layout rows give positions in the coordinates of these parents.
TEST_F(MainForm, LayoutWidgetsHaveTheParentsTheRowsAssume) {
    // Maps a row of layoutOrder to the parent widget that row's coordinates are relative to. Any
    // row not listed belongs to centralWidget. These ranges must change whenever layoutOrder is
    // reordered.
    auto parentOf = [&](int row) -> QWidget* {
        if ((row >= 8 && row <= 15) || (row >= 17 && row <= 19)) return ui.playbar_widget;
        if (row >= 29 && row <= 37) return ui.playlist_widget;
        if (row == 3) return ui.gsensor_widget;
        if (row == 5) return ui.gps_widget;
        if (row == 39 || row == 40) return ui.map_widget;
        return ui.centralWidget;
    };
    // findChild searches recursively, so this only finds the widget; the parent is checked
    // separately. A row that has a table icon step must be a QAbstractButton, because only buttons
    // carry an iconSize.
    for (int row = 0; row < layoutWidgetCount; ++row) {
        auto* widget = window.findChild<QWidget*>(layoutOrder[row].objectName);
        ASSERT_NE(widget, nullptr) << layoutOrder[row].objectName;
        EXPECT_EQ(widget->parentWidget(), parentOf(row)) << layoutOrder[row].objectName;
        if (layoutOrder[row].tableIcon != IconStep::None) {
            EXPECT_NE(qobject_cast<QAbstractButton*>(widget), nullptr)
                << layoutOrder[row].objectName;
        }
    }
}

// Qt draws sibling widgets in the order of children(), each over the ones before it. So
// allRec_tableWidget, which comes last, lies on top of the other tables in the list panel.
TEST_F(MainForm, ListPanelChildrenAreStackedBottomToTop) {
    QStringList stacking;
    for (QObject* child : ui.playlist_widget->children())
        if (child->isWidgetType()) stacking << child->objectName();
    EXPECT_EQ(stacking,
              QStringList({"eventList_Button", "userList_Button", "constantRec_tableWidget",
                           "allList_Button", "fileCopy_Button", "eventRec_tableWidget",
                           "userRec_tableWidget", "alwaysList_Button", "allRec_tableWidget"}));
}

// Apart from the three language buttons and langButton, every button in the form must have empty
// text, because its label is in its picture.
TEST_F(MainForm, PicturesCarryTheButtonLabels) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        if (name == "korButton")
            EXPECT_EQ(button->text(), QString::fromUtf8("한국어"));
        else if (name == "engButton")
            EXPECT_EQ(button->text(), QString("English"));
        else if (name == "jpnButton")
            EXPECT_EQ(button->text(), QString::fromUtf8("日本語"));
        else if (name == "langButton")
            EXPECT_EQ(button->text(), QString("tool test"));
        else
            EXPECT_TRUE(button->text().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(ui.timeLabel->text(), QString("00:00:00"));
    EXPECT_EQ(ui.open_action->text(), QString::fromUtf8("열기"));
}

// All four tables start with no rows or columns, a hidden row header, 30-pixel rows and no
// editing.
TEST_F(MainForm, TablesStartEmpty) {
    for (QTableWidget* table : {ui.allRec_tableWidget, ui.constantRec_tableWidget,
                                ui.eventRec_tableWidget, ui.userRec_tableWidget}) {
        EXPECT_EQ(table->columnCount(), 0);
        EXPECT_EQ(table->rowCount(), 0);
        EXPECT_TRUE(table->verticalHeader()->isHidden());
        EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 30);
        EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    // The event table toggles rows on each click, while the all table uses the usual click, Shift
    // and Ctrl selection.
    EXPECT_EQ(ui.eventRec_tableWidget->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(ui.allRec_tableWidget->selectionMode(), QAbstractItemView::ExtendedSelection);
}

}  // namespace
