/*
 * Checks where the main window puts its widgets, and the font point sizes and icon sizes it gives
 * them, at various window sizes. newWindow builds a window that the test owns, shownAt shows it at
 * a size and waits until it is exposed, and resizeShown resizes an already shown window and runs
 * the event loop once. A value-parameterised suite compares a fresh window at each of four sizes
 * against one TableCase row. The other tests resize a shown window through several sizes, show it
 * first at a size not in the table, check how halves round, and pin the aspect tolerance of
 * keepsAspect.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "geometry/LayoutTables.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

// The third argument 2 is the value that MainWindowTest reads back as channelCount.
std::unique_ptr<Velmor_MediaPlayer> newWindow() {
    auto window = std::make_unique<Velmor_MediaPlayer>(nullptr, Qt::WindowFlags(), 2);
    // With WA_DeleteOnClose set, Qt would delete the widget when it closes while the unique_ptr
    // still owns it, and the pointer would then delete it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

// The first show lays the form out from its design size.
std::unique_ptr<Velmor_MediaPlayer> shownAt(const QSize& size) {
    // The resize comes before show, so the first layout already runs at the requested size and not
    // at the form's size.
    auto window = newWindow();
    window->resize(size);
    window->show();
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only compile in functions
    // that return void. A window that is never exposed is still returned, and its failure is still
    // recorded.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), size);
    return window;
}

// processEvents delivers the pending resize event, so the layout has run before the caller checks
// geometry. A failed ASSERT here returns only from this helper, and the calling test goes on.
void resizeShown(Velmor_MediaPlayer& window, const QSize& size) {
    window.resize(size);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.size(), size);
}

// One row of expected values for one window size. The rects are in the coordinates of each
// widget's parent. The ints are point sizes for the main area, time label, table, minimise button
// and play bar, in that order. The last four are icon sizes.
struct TableCase {
    QSize windowSize;
    QRect mainArea, subArea, stop, timeLabel, allTable, minButton;
    int mainPoint, timePoint, tablePoint, minPoint, playbarPoint;
    QSize stopIcon, minIcon, allTabIcon, adjustIcon;
};

class LayoutTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(LayoutTable, SetsGeometryFontsAndIcons) {
    const TableCase& c = GetParam();
    auto window = shownAt(c.windowSize);
    // ui is the generated form held inside the window; the test reads its widgets directly.
    const Ui_QuarnixClass& ui = window->ui;

    EXPECT_EQ(ui.main_widget->geometry(), c.mainArea);
    EXPECT_EQ(ui.sub_widget->geometry(), c.subArea);
    EXPECT_EQ(ui.stopButton->geometry(), c.stop);
    EXPECT_EQ(ui.timeLabel->geometry(), c.timeLabel);
    EXPECT_EQ(ui.allRec_tableWidget->geometry(), c.allTable);
    EXPECT_EQ(ui.minButton->geometry(), c.minButton);

    EXPECT_EQ(ui.main_widget->font().pointSize(), c.mainPoint);
    EXPECT_EQ(ui.timeLabel->font().pointSize(), c.timePoint);
    EXPECT_EQ(ui.allRec_tableWidget->font().pointSize(), c.tablePoint);
    EXPECT_EQ(ui.minButton->font().pointSize(), c.minPoint);
    // If WA_SetFont is not set, the widget's font was never assigned explicitly and is inherited
    // from its parent.
    EXPECT_EQ(ui.playbar_widget->font().pointSize(), c.playbarPoint);
    // The layout gives no font to the widgets that keep their parent's.
    for (QWidget* w : {static_cast<QWidget*>(ui.speed_label), static_cast<QWidget*>(ui.muteButton),
                       static_cast<QWidget*>(ui.label), static_cast<QWidget*>(ui.reportButton),
                       static_cast<QWidget*>(ui.lang_separate_label),
                       static_cast<QWidget*>(ui.lang_separate_label_2)})
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont)) << w->objectName().toStdString();

    // keep: into the box; expand: covering the box.
    EXPECT_EQ(ui.stopButton->iconSize(), c.stopIcon);
    EXPECT_EQ(ui.minButton->iconSize(), c.minIcon);
    EXPECT_EQ(ui.allList_Button->iconSize(), c.allTabIcon);
    EXPECT_EQ(ui.adjustVideoQuality->iconSize(), c.adjustIcon);
}

// The four rows are 1024x576, 1600x900, 1280x720 and 1920x1080, and each is checked on a fresh
// window. For example, the 1024x576 row expects main_widget at (5, 63) with size 634x320 and a
// point size of 5.
INSTANTIATE_TEST_SUITE_P(
    FourSizes, LayoutTable,
    ::testing::Values(TableCase{QSize(1024, 576), QRect(5, 63, 634, 320), QRect(648, 63, 372, 250),
                                QRect(316, 17, 38, 38), QRect(508, 399, 38, 11),
                                QRect(0, 26, 379, 200), QRect(971, 23, 17, 14), 5, 7, 7, 3, 5,
                                QSize(38, 38), QSize(16, 14), QSize(126, 25), QSize(68, 17)},
                      TableCase{QSize(1600, 900), QRect(7, 98, 991, 500), QRect(1012, 98, 581, 390),
                                QRect(494, 27, 60, 60), QRect(794, 624, 59, 17),
                                QRect(0, 40, 592, 312), QRect(1517, 36, 27, 22), 7, 8, 11, 6, 7,
                                QSize(60, 60), QSize(26, 22), QSize(197, 39), QSize(108, 27)},
                      TableCase{QSize(1280, 720), QRect(6, 79, 793, 400), QRect(810, 79, 465, 312),
                                QRect(395, 21, 48, 48), QRect(635, 499, 47, 13),
                                QRect(0, 32, 474, 250), QRect(1213, 29, 21, 18), 6, 7, 9, 4, 6,
                                QSize(48, 48), QSize(21, 18), QSize(156, 31), QSize(85, 21)},
                      TableCase{QSize(1920, 1080), QRect(9, 118, 1189, 600),
                                QRect(1215, 118, 697, 468), QRect(593, 32, 72, 72),
                                QRect(953, 749, 71, 20), QRect(0, 48, 711, 361),
                                QRect(1820, 43, 32, 27), 9, 10, 13, 6, 9, QSize(72, 72),
                                QSize(32, 27), QSize(238, 47), QSize(128, 32)}),
    [](const ::testing::TestParamInfo<TableCase>& info) {
        // The test names become like "1024x576", so a failure names its window size.
        return std::to_string(info.param.windowSize.width()) + "x" +
               std::to_string(info.param.windowSize.height());
    });

// The window starts at 995x560, goes to 1366x768, and then reaches 1024x576 and 1920x1080. Both
// must match their table rows exactly, so the earlier sizes must leave nothing behind in the
// result.
TEST(Layout, TableSizeIsExactWhateverCameBefore) {
    auto window = shownAt(QSize(995, 560));
    resizeShown(*window, QSize(1366, 768));
    resizeShown(*window, QSize(1024, 576));
    EXPECT_EQ(window->ui.main_widget->geometry(), QRect(5, 63, 634, 320));
    EXPECT_EQ(window->ui.sub_widget->geometry(), QRect(648, 63, 372, 250));
    EXPECT_EQ(window->ui.main_widget->font().pointSize(), 5);
    resizeShown(*window, QSize(1920, 1080));
    EXPECT_EQ(window->ui.main_widget->geometry(), QRect(9, 118, 1189, 600));
    EXPECT_EQ(window->ui.sub_widget->geometry(), QRect(1215, 118, 697, 468));
}

// 995x560 is not a table size, but its aspect is within tolerance of 1920x1080 (see the last
// test). Here main_widget is (5, 61, 616, 311) rather than the 1024x576 row's (5, 63, 634, 320).
TEST(Layout, FirstShowAtAnOtherSizeScalesFromTheDesign) {
    auto window = shownAt(QSize(995, 560));
    EXPECT_EQ(window->ui.main_widget->geometry(), QRect(5, 61, 616, 311));
    // The aspect is kept: transport icons keep their proportions.
    EXPECT_EQ(window->ui.stopButton->iconSize(), QSize(37, 37));
}

// 1366x768 is not a table size, so the layout is scaled from the 1024x576 state: main_widget
// becomes (7, 84, 846, 427) at point size 7.
TEST(Layout, GrowingFromTheSmallTableScalesEverything) {
    auto window = shownAt(QSize(1024, 576));
    resizeShown(*window, QSize(1366, 768));
    EXPECT_EQ(window->ui.main_widget->geometry(), QRect(7, 84, 846, 427));
    EXPECT_EQ(window->ui.main_widget->font().pointSize(), 7);
}

// 1920x1080 to 1000x800 changes the aspect by 23.75 hundredths.
TEST(Layout, ChangedAspectStretchesTransportAndTabIcons) {
    auto window = shownAt(QSize(1920, 1080));
    resizeShown(*window, QSize(1000, 800));
    const Ui_QuarnixClass& ui = window->ui;
    // 72 x 72 into the box 72 - qRound(34.5) by 72 - qRound(18.67).
    EXPECT_EQ(ui.stopButton->iconSize(), QSize(37, 53));
    // The settings and all-list tab icons also stretch, each to a different width-to-height ratio
    // from its table shape.
    EXPECT_EQ(ui.settingButton->iconSize(), QSize(56, 23));
    EXPECT_EQ(ui.allList_Button->iconSize(), QSize(124, 35));
    // Always-keep and always-expand buttons hold their proportions.
    EXPECT_EQ(ui.closeButton->iconSize(), QSize(17, 14));
    EXPECT_EQ(ui.adjustVideoQuality->iconSize(), QSize(96, 24));
}

// Halves round upward in both directions: -1.5 gives -1, 1.5 gives 2.
TEST(Layout, HalvesRoundUpward) {
    const struct {
        QSize newSize;
        int gpsX, gpsY, muteY;
    } cases[] = {
        // 512 * -3 / 1024 = -1.5; 416 * -9 / 576 = -6.5; 32 * -9 / 576 = -0.5
        {QSize(1027, 585), 513, 422, 32},
        // 512 * 3 / 1024 = 1.5; 416 * 9 / 576 = 6.5; 32 * 9 / 576 = 0.5
        {QSize(1021, 567), 510, 409, 31},
    };
    // Each case starts from a new window at 1024x576, so the second case does not start from the
    // first case's resized layout.
    for (const auto& c : cases) {
        auto window = shownAt(QSize(1024, 576));
        resizeShown(*window, c.newSize);
        EXPECT_EQ(window->ui.gps_widget->x(), c.gpsX) << c.newSize.width();
        EXPECT_EQ(window->ui.gps_widget->y(), c.gpsY) << c.newSize.width();
        EXPECT_EQ(window->ui.muteButton->y(), c.muteY) << c.newSize.width();
    }
}

// The cases are consistent with comparing height over width. 901/1000 is 0.099 away from 1, which
// passes, and 899/1000 is 0.101 away, which fails. 1080/1920 = 0.5625 and 560/995 ≈ 0.5628 keep
// the aspect; 800/1000 is 0.2375 away and does not.
TEST(LayoutArithmetic, AspectToleranceIsOneTenth) {
    EXPECT_TRUE(keepsAspect(QSize(1920, 1080), QSize(995, 560)));
    EXPECT_TRUE(keepsAspect(QSize(1000, 1000), QSize(1000, 901)));
    EXPECT_FALSE(keepsAspect(QSize(1000, 1000), QSize(1000, 899)));
    EXPECT_FALSE(keepsAspect(QSize(1920, 1080), QSize(1000, 800)));
}

}  // namespace
