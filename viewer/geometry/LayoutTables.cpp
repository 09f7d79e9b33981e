/*
 * Holds the main window's layout as constant data and does the arithmetic for sizes that have no
 * table. layoutOrder names each widget and says whether its font and icon are set. layoutTables
 * gives one row per widget, at the same index, for each of four window sizes. For other sizes,
 * scaledValue shrinks or grows one coordinate, and keepsAspect tells whether the new size keeps
 * the reference's proportions. scaleIconMode then turns an entry's ScaleIcon and that answer into
 * a Qt aspect mode. Nothing here keeps state: all of it is constant tables and pure functions.
 */
#include "LayoutTables.h"

#include <QtGlobal>
#include <cmath>

// Index i here matches row i of every table in layoutTables. A widget is added or moved by editing
// this list and all four tables at the same index, and by raising layoutWidgetCount. The array
// bound rejects a 51st entry, but a shorter list leaves its last entries zero-initialised with
// null names. The two icon columns are independent: settingButton takes an Expand icon step from
// the tables but KeepOrIgnore when scaled, and reportButton has an icon although it sets no font.
const LayoutEntry layoutOrder[layoutWidgetCount] = {
    {"main_widget", true, IconStep::None, ScaleIcon::None},
    {"sub_widget", true, IconStep::None, ScaleIcon::None},
    {"gsensor_widget", true, IconStep::None, ScaleIcon::None},
    {"verticalLayoutWidget", true, IconStep::None, ScaleIcon::None},
    {"gps_widget", true, IconStep::None, ScaleIcon::None},
    {"verticalLayoutWidget_2", true, IconStep::None, ScaleIcon::None},
    {"playbar_widget", true, IconStep::None, ScaleIcon::None},
    {"videoSeek_horizontalSlider", true, IconStep::None, ScaleIcon::None},
    {"stopButton", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"rewind_button", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"playpause_button", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"forward_button", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"playSpeedDownButton", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"playSpeedUpButton", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"oneShotPlayButton", true, IconStep::Keep, ScaleIcon::KeepOrIgnore},
    {"speed_label", false, IconStep::None, ScaleIcon::None},
    {"timeLabel", true, IconStep::None, ScaleIcon::None},
    {"muteButton", false, IconStep::None, ScaleIcon::None},
    {"volumeSlider", true, IconStep::None, ScaleIcon::None},
    {"playspeedLabel", true, IconStep::None, ScaleIcon::None},
    {"closeButton", true, IconStep::Keep, ScaleIcon::Keep},
    {"jpeg_pushButton", true, IconStep::Keep, ScaleIcon::Keep},
    {"adjustVideoQuality", true, IconStep::Expand, ScaleIcon::Expand},
    {"label", false, IconStep::None, ScaleIcon::None},
    {"openButton", true, IconStep::Keep, ScaleIcon::Keep},
    {"settingButton", true, IconStep::Expand, ScaleIcon::KeepOrIgnore},
    {"playlist_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"maplist_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"playlist_widget", true, IconStep::None, ScaleIcon::None},
    {"allList_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"alwaysList_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"eventList_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"userList_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"fileCopy_Button", true, IconStep::Expand, ScaleIcon::ExpandOrIgnore},
    {"allRec_tableWidget", true, IconStep::None, ScaleIcon::None},
    {"constantRec_tableWidget", true, IconStep::None, ScaleIcon::None},
    {"eventRec_tableWidget", true, IconStep::None, ScaleIcon::None},
    {"userRec_tableWidget", true, IconStep::None, ScaleIcon::None},
    {"map_widget", true, IconStep::None, ScaleIcon::None},
    {"web_widget", true, IconStep::None, ScaleIcon::None},
    {"horizontalLayoutWidget", true, IconStep::None, ScaleIcon::None},
    {"helpButton", true, IconStep::Keep, ScaleIcon::Keep},
    {"reportButton", false, IconStep::Keep, ScaleIcon::Keep},
    {"korButton", true, IconStep::None, ScaleIcon::None},
    {"lang_separate_label", false, IconStep::None, ScaleIcon::None},
    {"engButton", true, IconStep::None, ScaleIcon::None},
    {"lang_separate_label_2", false, IconStep::None, ScaleIcon::None},
    {"jpnButton", true, IconStep::None, ScaleIcon::None},
    {"minMaxButton", true, IconStep::Keep, ScaleIcon::Keep},
    {"minButton", true, IconStep::Keep, ScaleIcon::Keep},
};

// Each row is {x, y, width, height, pointSize, iconWidth, iconHeight}, and a row has icon sizes
// exactly where its entry's tableIcon is not None, -1 otherwise. Most values follow scaledValue
// from the base table. For example, main_widget's width at 1280x720 is 1189 - qRound(1189 * 640 /
// 1920) = 1189 - 396 = 793, and its height is 600 - qRound(600 * 360 / 1080) = 400. Some values do
// not: jpeg_pushButton's point size 13 would give 7 at 1024x576, but the table holds 9. So each
// table is edited on its own. Rows of setsFont-false entries still carry a point size.
const LayoutRow layoutTables[layoutTableCount][layoutWidgetCount] = {
    {
        // 1024x576
        {5, 63, 634, 320, 5, -1, -1},     // main_widget
        {648, 63, 372, 250, 5, -1, -1},   // sub_widget
        {10, 416, 495, 74, 5, -1, -1},    // gsensor_widget
        {0, 0, 497, 75, 5, -1, -1},       // verticalLayoutWidget
        {512, 416, 121, 74, 5, -1, -1},   // gps_widget
        {0, 0, 123, 75, 5, -1, -1},       // verticalLayoutWidget_2
        {11, 496, 619, 70, 5, -1, -1},    // playbar_widget
        {10, 399, 494, 11, 5, -1, -1},    // videoSeek_horizontalSlider
        {316, 17, 38, 38, 5, 38, 38},     // stopButton
        {155, 17, 38, 38, 5, 38, 38},     // rewind_button
        {252, 9, 55, 54, 5, 55, 54},      // playpause_button
        {411, 17, 38, 38, 5, 38, 38},     // forward_button
        {203, 17, 38, 38, 5, 38, 38},     // playSpeedDownButton
        {363, 17, 38, 38, 5, 38, 38},     // playSpeedUpButton
        {18, 27, 43, 22, 5, 49, 22},      // oneShotPlayButton
        {69, 27, 21, 22, 5, -1, -1},      // speed_label
        {508, 399, 38, 11, 7, -1, -1},    // timeLabel
        {501, 32, 13, 13, 7, -1, -1},     // muteButton
        {517, 31, 91, 11, 5, -1, -1},     // volumeSlider
        {43, 11, 49, 11, 7, -1, -1},      // playspeedLabel
        {992, 23, 17, 14, 5, 17, 14},     // closeButton
        {470, 18, 82, 20, 9, 82, 20},     // jpeg_pushButton
        {378, 23, 68, 17, 9, 68, 17},     // adjustVideoQuality
        {18, 23, 140, 18, 9, -1, -1},     // label
        {221, 23, 68, 19, 9, 68, 19},     // openButton
        {304, 23, 57, 17, 9, 57, 17},     // settingButton
        {644, 317, 190, 28, 5, 191, 28},  // playlist_Button
        {835, 317, 190, 28, 5, 191, 28},  // maplist_Button
        {644, 346, 380, 230, 5, -1, -1},  // playlist_widget
        {0, 0, 87, 25, 5, 87, 25},        // allList_Button
        {86, 0, 87, 25, 5, 87, 25},       // alwaysList_Button
        {172, 0, 87, 25, 5, 87, 25},      // eventList_Button
        {258, 0, 87, 25, 5, 87, 25},      // userList_Button
        {344, 0, 35, 25, 5, 36, 25},      // fileCopy_Button
        {0, 26, 379, 200, 7, -1, -1},     // allRec_tableWidget
        {0, 26, 379, 200, 7, -1, -1},     // constantRec_tableWidget
        {0, 26, 379, 193, 7, -1, -1},     // eventRec_tableWidget
        {0, 26, 379, 193, 7, -1, -1},     // userRec_tableWidget
        {644, 347, 379, 225, 5, -1, -1},  // map_widget
        {0, 0, 379, 225, 5, -1, -1},      // web_widget
        {0, 0, 379, 230, 5, -1, -1},      // horizontalLayoutWidget
        {572, 23, 82, 17, 9, 82, 17},     // helpButton
        {667, 23, 17, 14, 9, 17, 14},     // reportButton
        {789, 21, 48, 19, 9, -1, -1},     // korButton
        {839, 21, 2, 19, 9, -1, -1},      // lang_separate_label
        {843, 21, 48, 19, 9, -1, -1},     // engButton
        {893, 21, 2, 19, 9, -1, -1},      // lang_separate_label_2
        {896, 21, 48, 19, 9, -1, -1},     // jpnButton
        {949, 23, 17, 14, 5, 17, 14},     // minMaxButton
        {971, 23, 17, 14, 3, 17, 14},     // minButton
    },
    {
        // 1600x900
        {7, 98, 991, 500, 7, -1, -1},      // main_widget
        {1012, 98, 581, 390, 7, -1, -1},   // sub_widget
        {16, 650, 774, 115, 7, -1, -1},    // gsensor_widget
        {0, 0, 776, 117, 7, -1, -1},       // verticalLayoutWidget
        {800, 650, 188, 115, 7, -1, -1},   // gps_widget
        {0, 0, 192, 117, 7, -1, -1},       // verticalLayoutWidget_2
        {17, 775, 967, 109, 7, -1, -1},    // playbar_widget
        {16, 624, 772, 17, 7, -1, -1},     // videoSeek_horizontalSlider
        {494, 27, 60, 60, 7, 60, 60},      // stopButton
        {242, 27, 60, 60, 7, 60, 60},      // rewind_button
        {393, 14, 86, 85, 7, 86, 85},      // playpause_button
        {642, 27, 60, 60, 7, 60, 60},      // forward_button
        {317, 27, 60, 60, 7, 60, 60},      // playSpeedDownButton
        {567, 27, 60, 60, 7, 60, 60},      // playSpeedUpButton
        {28, 42, 67, 34, 7, 76, 34},       // oneShotPlayButton
        {108, 42, 33, 34, 7, -1, -1},      // speed_label
        {794, 624, 59, 17, 8, -1, -1},     // timeLabel
        {783, 50, 20, 20, 8, -1, -1},      // muteButton
        {808, 49, 142, 17, 7, -1, -1},     // volumeSlider
        {67, 17, 76, 17, 8, -1, -1},       // playspeedLabel
        {1550, 36, 27, 22, 7, 27, 22},     // closeButton
        {734, 27, 128, 32, 11, 128, 32},   // jpeg_pushButton
        {590, 37, 107, 27, 11, 107, 27},   // adjustVideoQuality
        {27, 36, 219, 28, 11, -1, -1},     // label
        {346, 37, 106, 29, 11, 106, 29},   // openButton
        {475, 37, 89, 26, 11, 89, 26},     // settingButton
        {1006, 495, 298, 43, 7, 298, 43},  // playlist_Button
        {1302, 495, 298, 43, 7, 298, 43},  // maplist_Button
        {1006, 540, 593, 359, 7, -1, -1},  // playlist_widget
        {0, 0, 135, 39, 7, 135, 39},       // allList_Button
        {134, 0, 135, 39, 7, 135, 39},     // alwaysList_Button
        {268, 0, 135, 39, 7, 135, 39},     // eventList_Button
        {402, 0, 135, 39, 7, 135, 39},     // userList_Button
        {536, 0, 55, 39, 7, 55, 39},       // fileCopy_Button
        {0, 40, 592, 312, 11, -1, -1},     // allRec_tableWidget
        {0, 40, 592, 312, 11, -1, -1},     // constantRec_tableWidget
        {0, 40, 592, 301, 11, -1, -1},     // eventRec_tableWidget
        {0, 40, 592, 301, 11, -1, -1},     // userRec_tableWidget
        {1006, 542, 592, 351, 7, -1, -1},  // map_widget
        {0, 0, 592, 351, 7, -1, -1},       // web_widget
        {0, 0, 592, 359, 7, -1, -1},       // horizontalLayoutWidget
        {894, 37, 128, 27, 11, 128, 27},   // helpButton
        {1042, 37, 27, 22, 11, 27, 22},    // reportButton
        {1233, 33, 75, 29, 11, -1, -1},    // korButton
        {1312, 33, 2, 29, 11, -1, -1},     // lang_separate_label
        {1317, 33, 75, 29, 11, -1, -1},    // engButton
        {1395, 33, 2, 29, 11, -1, -1},     // lang_separate_label_2
        {1400, 33, 75, 29, 11, -1, -1},    // jpnButton
        {1483, 36, 27, 22, 7, 27, 22},     // minMaxButton
        {1517, 36, 27, 22, 6, 27, 22},     // minButton
    },
    {
        // 1280x720
        {6, 79, 793, 400, 6, -1, -1},      // main_widget
        {810, 79, 465, 312, 6, -1, -1},    // sub_widget
        {13, 520, 619, 92, 6, -1, -1},     // gsensor_widget
        {0, 0, 621, 94, 6, -1, -1},        // verticalLayoutWidget
        {640, 520, 151, 92, 6, -1, -1},    // gps_widget
        {0, 0, 154, 94, 6, -1, -1},        // verticalLayoutWidget_2
        {13, 620, 774, 87, 6, -1, -1},     // playbar_widget
        {13, 499, 618, 14, 6, -1, -1},     // videoSeek_horizontalSlider
        {395, 21, 48, 48, 6, 48, 48},      // stopButton
        {193, 21, 48, 48, 6, 48, 48},      // rewind_button
        {315, 11, 69, 68, 6, 69, 68},      // playpause_button
        {513, 21, 48, 48, 6, 48, 48},      // forward_button
        {253, 21, 48, 48, 6, 48, 48},      // playSpeedDownButton
        {453, 21, 48, 48, 6, 48, 48},      // playSpeedUpButton
        {23, 33, 54, 27, 6, 61, 27},       // oneShotPlayButton
        {87, 33, 27, 27, 6, -1, -1},       // speed_label
        {635, 499, 47, 13, 7, -1, -1},     // timeLabel
        {627, 40, 16, 16, 7, -1, -1},      // muteButton
        {647, 39, 114, 14, 6, -1, -1},     // volumeSlider
        {53, 13, 61, 14, 7, -1, -1},       // playspeedLabel
        {1240, 29, 21, 18, 6, 21, 18},     // closeButton
        {587, 22, 103, 25, 10, 103, 25},   // jpeg_pushButton
        {472, 29, 85, 21, 10, 85, 21},     // adjustVideoQuality
        {22, 29, 175, 23, 10, -1, -1},     // label
        {277, 29, 85, 23, 10, 85, 23},     // openButton
        {380, 29, 71, 21, 10, 71, 21},     // settingButton
        {805, 396, 238, 35, 6, 239, 35},   // playlist_Button
        {1042, 396, 238, 35, 6, 239, 35},  // maplist_Button
        {805, 432, 475, 287, 6, -1, -1},   // playlist_widget
        {0, 0, 108, 31, 6, 110, 31},       // allList_Button
        {106, 0, 108, 31, 6, 110, 31},     // alwaysList_Button
        {212, 0, 108, 31, 6, 110, 31},     // eventList_Button
        {318, 0, 108, 31, 6, 110, 31},     // userList_Button
        {424, 0, 45, 31, 6, 45, 31},       // fileCopy_Button
        {0, 32, 474, 250, 9, -1, -1},      // allRec_tableWidget
        {0, 32, 474, 250, 9, -1, -1},      // constantRec_tableWidget
        {0, 32, 474, 241, 9, -1, -1},      // eventRec_tableWidget
        {0, 32, 474, 241, 9, -1, -1},      // userRec_tableWidget
        {805, 433, 474, 281, 6, -1, -1},   // map_widget
        {0, 0, 474, 281, 6, -1, -1},       // web_widget
        {0, 0, 474, 287, 6, -1, -1},       // horizontalLayoutWidget
        {715, 29, 103, 21, 10, 103, 21},   // helpButton
        {833, 29, 21, 18, 10, 21, 18},     // reportButton
        {987, 27, 60, 23, 10, -1, -1},     // korButton
        {1049, 27, 2, 23, 10, -1, -1},     // lang_separate_label
        {1053, 27, 60, 23, 10, -1, -1},    // engButton
        {1116, 27, 2, 23, 10, -1, -1},     // lang_separate_label_2
        {1120, 27, 60, 23, 10, -1, -1},    // jpnButton
        {1187, 29, 21, 18, 6, 21, 18},     // minMaxButton
        {1213, 29, 21, 18, 4, 21, 18},     // minButton
    },
    {
        // 1920x1080, the base size
        {9, 118, 1189, 600, 9, -1, -1},    // main_widget
        {1215, 118, 697, 468, 9, -1, -1},  // sub_widget
        {19, 780, 929, 138, 9, -1, -1},    // gsensor_widget
        {0, 0, 931, 141, 9, -1, -1},       // verticalLayoutWidget
        {960, 780, 226, 138, 9, -1, -1},   // gps_widget
        {0, 0, 231, 141, 9, -1, -1},       // verticalLayoutWidget_2
        {20, 930, 1161, 131, 9, -1, -1},   // playbar_widget
        {19, 749, 927, 21, 9, -1, -1},     // videoSeek_horizontalSlider
        {593, 32, 72, 72, 9, 72, 72},      // stopButton
        {290, 32, 72, 72, 9, 72, 72},      // rewind_button
        {472, 17, 103, 102, 9, 103, 102},  // playpause_button
        {770, 32, 72, 72, 9, 72, 72},      // forward_button
        {380, 32, 72, 72, 9, 72, 72},      // playSpeedDownButton
        {680, 32, 72, 72, 9, 72, 72},      // playSpeedUpButton
        {34, 50, 81, 41, 9, 81, 41},       // oneShotPlayButton
        {130, 50, 40, 41, 9, -1, -1},      // speed_label
        {953, 749, 71, 20, 10, -1, -1},    // timeLabel
        {940, 60, 24, 24, 10, -1, -1},     // muteButton
        {970, 59, 171, 21, 9, -1, -1},     // volumeSlider
        {80, 20, 91, 21, 10, -1, -1},      // playspeedLabel
        {1860, 43, 32, 27, 9, 32, 27},     // closeButton
        {881, 33, 154, 38, 13, 154, 38},   // jpeg_pushButton
        {708, 44, 128, 32, 13, 128, 32},   // adjustVideoQuality
        {33, 43, 263, 34, 13, -1, -1},     // label
        {415, 44, 127, 35, 13, 127, 35},   // openButton
        {570, 44, 107, 31, 12, 107, 31},   // settingButton
        {1207, 594, 357, 52, 9, 357, 52},  // playlist_Button
        {1564, 594, 357, 52, 9, 357, 52},  // maplist_Button
        {1207, 648, 712, 431, 9, -1, -1},  // playlist_widget
        {0, 0, 162, 47, 9, 162, 47},       // allList_Button
        {163, 0, 163, 47, 9, 162, 47},     // alwaysList_Button
        {325, 0, 163, 47, 9, 162, 47},     // eventList_Button
        {487, 0, 163, 47, 9, 162, 47},     // userList_Button
        {651, 0, 61, 47, 9, 61, 47},       // fileCopy_Button
        {0, 48, 711, 361, 13, -1, -1},     // allRec_tableWidget
        {0, 48, 711, 361, 13, -1, -1},     // constantRec_tableWidget
        {0, 48, 711, 361, 13, -1, -1},     // eventRec_tableWidget
        {0, 48, 711, 361, 13, -1, -1},     // userRec_tableWidget
        {1207, 650, 711, 421, 9, -1, -1},  // map_widget
        {0, 0, 711, 421, 9, -1, -1},       // web_widget
        {0, 0, 711, 431, 9, -1, -1},       // horizontalLayoutWidget
        {1073, 44, 154, 32, 13, 154, 32},  // helpButton
        {1250, 44, 32, 27, 13, 32, 27},    // reportButton
        {1480, 40, 90, 35, 12, -1, -1},    // korButton
        {1574, 40, 3, 35, 12, -1, -1},     // lang_separate_label
        {1580, 40, 90, 35, 12, -1, -1},    // engButton
        {1674, 40, 3, 35, 12, -1, -1},     // lang_separate_label_2
        {1680, 40, 90, 35, 12, -1, -1},    // jpnButton
        {1780, 43, 32, 27, 6, 32, 27},     // minMaxButton
        {1820, 43, 32, 27, 6, 32, 27},     // minButton
    },
};

// With delta = ref minus the target length, the result is about value * target / ref. For 1920 to
// 1024, delta is 896, so x 9 becomes 9 - qRound(4.2) = 5, as in the 1024x576 table. A negative
// delta grows the value. The product is formed in double, so it cannot overflow int before the
// division, and ref must not be 0.
int scaledValue(int value, int delta, int ref) {
    // Rounding the share taken off, instead of truncating it as geometry::scaled does, can change
    // the result by one. Value 5 with delta 640 and ref 1920 loses qRound(1.67) = 2 here, giving
    // 3; truncation would take off only 1, giving 4.
    return value - qRound(double(value) * double(delta) / double(ref));
}

// Against the 1920x1080 reference (ratio 0.5625), 1280x800 has ratio 0.625, a difference of
// 0.0625, so it keeps the aspect. 1024x768 has 0.75, a difference of 0.1875, so it does not.
bool keepsAspect(const QSize& refSize, const QSize& newSize) {
    const double refRatio = double(refSize.height()) / double(refSize.width());
    // A zero width makes this ratio infinite, or NaN when the height is zero too. Either way the
    // comparison below is false, so an empty newSize never keeps the aspect of a non-empty
    // reference.
    const double newRatio = double(newSize.height()) / double(newSize.width());
    // Scaling the difference by 100 and comparing it with 10 is the 0.1 limit. The absolute value
    // makes the test symmetric, so a relatively taller and a relatively wider window pass alike.
    return std::fabs((refRatio - newRatio) * 100.0) <= 10.0;
}

// keepAspect is read only by the two OrIgnore cases; every other value of icon decides the mode
// alone.
Qt::AspectRatioMode scaleIconMode(ScaleIcon icon, bool keepAspect) {
    switch (icon) {
        // When the aspect has changed, IgnoreAspectRatio lets the icon take the box's own width
        // and height instead of fitting inside it.
        case ScaleIcon::KeepOrIgnore:
            return keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
        // KeepAspectRatioByExpanding scales the icon to cover the whole box, overflowing on one
        // side, while keeping its proportions.
        case ScaleIcon::ExpandOrIgnore:
            return keepAspect ? Qt::KeepAspectRatioByExpanding : Qt::IgnoreAspectRatio;
        // Expand ignores keepAspect, so it expands even when the window's proportions differ from
        // the reference.
        case ScaleIcon::Expand:
            return Qt::KeepAspectRatioByExpanding;
        // Keep and None both leave the switch and share the KeepAspectRatio return below, so
        // neither ever yields IgnoreAspectRatio.
        case ScaleIcon::Keep:
        case ScaleIcon::None:
            break;
    }
    // Also reached by a value outside the enum, such as one cast from an int, so every input
    // yields some mode.
    return Qt::KeepAspectRatio;
}
