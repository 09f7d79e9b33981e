// The settings dialog in the main window, on a card folder that stands in for
// a mounted memory card. Runs with the PC in Seoul's time zone (UTC+09:00).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>
#include <functional>

#include "CardTestSupport.h"
#include "CommandPorts.h"
#include "ConfigTestSupport.h"
#include "EngineProtocol.h"
#include "TestFiles.h"
#include "settings/CameraConfigFile.h"
#include "settings/TimeZoneTable.h"
#include "shell/Velmor_MediaPlayer.h"

namespace {

// Text the window shows when no mounted removable drive holds a readable configuration; tests
// compare the collected messages with it character for character, so its spaces and line breaks
// must match exactly.
const char notFound[] =
    "Warning: Check your SD card,please. \n 'bbox.cfg' file must be \n in SD-Card's 'conf' "
    "folder. \n Reference the manual, please";
// Expected whenever a save cannot reach the card's file; every broken-card case in
// SaveFailuresKeepTheOldFile expects it except the leftover-link case.
const char cannotWrite[] =
    "Warning: This Setting Value cannot be written \n Check your SD Card, please";
// Expected after each successful save, including one where a stray link named temp.check sat on
// the card beforehand.
const char saved[] = "Warning: Save Complete!!!";

// A configuration file: the defaults with some lines replaced or added.
QByteArray cardFile(const QByteArray& extraLines = QByteArray()) {
    // The extra lines come after the defaults, and the tests expect a repeated key to take its
    // last value: appending "version = 2.5" makes the dialog show 2.5, not the default 1.0.0.
    return CameraConfigFile::text(defaultRecord(), CameraConfigFile::Style::Default) + extraLines;
}

// Each test gets a new window and a temporary folder that is, at first, the only mounted drive and
// the only removable one.
class SettingsDialog : public ::testing::Test {
protected:
    SettingsDialog() {
        // The window is a fixture member and is destroyed with the fixture; if closing it also
        // deleted it, it would be freed twice.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        drives = QStringList{card.path()};
        removable = QStringList{card.path()};
        // The lambda reads the drives member at each call, so a test can reassign drives at any
        // point before the window looks for a card.
        window.mountedDrives = [this] { return drives; };
        // Every probed path is reported as a drive root; only paths listed in removable count as
        // removable, so a test makes a folder a fixed disk by leaving it out of that list.
        window.driveProbe = [this](const QString& path) {
            platform::DriveInfo drive;
            drive.root = path;
            drive.pathIsRoot = true;
            drive.removable = removable.contains(path);
            return drive;
        };
    }

    // For example, "conf/bbox.cfg" gives "<card root>/conf/bbox.cfg".
    QString cardPath(const char* relative) const { return card.path() + "/" + relative; }

    // Returns every message the window showed while the settings button was clicked; an empty list
    // means the dialog opened without a warning.
    QStringList openDialog() {
        return messagesDuring(&window, [this] { window.ui.settingButton->click(); });
    }
    // Returns the messages shown during the click on Save, such as saved or cannotWrite.
    QStringList save() {
        return messagesDuring(&window, [this] { form().saveButton->click(); });
    }
    // The generated form of the settings dialog; the tests reach each combo, checkbox and editor
    // through it.
    Ui_setup_viewer_velmor2_dialog& form() { return *window.setupDlgUi; }

    // Pretends that both engines play.
    void playing() {
        // OpensOnTheCardAndPausesPlayback relies on this state and on both channel files to see
        // one pause sent to each engine.
        window.playerState = FFMPEG_PLAYING_STATE;
        window.channelFile[0] = "front_ch0.avi";
        window.channelFile[1] = "rear_ch1.avi";
    }

    // The constructor body reads card.path(); that works because all members, card included, are
    // built before the body runs, even though card is declared after window.
    Velmor_MediaPlayer window{nullptr, Qt::WindowFlags(), 2};
    // Removed together with everything in it when the fixture is destroyed.
    QTemporaryDir card;
    QStringList drives;
    QStringList removable;
};

TEST_F(SettingsDialog, Form) {
    QDialog* dialog = window.setupDlg;
    EXPECT_EQ(dialog->objectName(), QString("setup_viewer_velmor2_dialog"));
    // Equal minimum and maximum sizes fix the dialog at 377 by 650.
    EXPECT_EQ(dialog->minimumSize(), QSize(377, 650));
    EXPECT_EQ(dialog->maximumSize(), QSize(377, 650));
    // Masking with Qt::WindowType_Mask keeps only the window-type bits, so hint flags do not
    // affect the comparison with Qt::Drawer.
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Drawer);
    EXPECT_EQ(dialog->windowTitle(), QString("Setup Viewer"));
    EXPECT_EQ(form().dateTimeEdit->displayFormat(), QString("yyyy-MM-dd  hh:mm:ss"));
    EXPECT_EQ(form().dateTimeEdit->minimumDate(), QDate(2001, 1, 1));
    EXPECT_EQ(form().dateTimeEdit->maximumDate(), QDate(2050, 12, 31));
    EXPECT_EQ(form().dst_from_dateEdit->displayFormat(), QString("MM-dd hh:mm"));

    // An ASSERT, so the loop below never asks for a row the combo does not have.
    ASSERT_EQ(form().city_comboBox->count(), timeZoneCount);
    for (int row = 0; row < timeZoneCount; ++row)
        EXPECT_EQ(form().city_comboBox->itemText(row), timeZoneItemText(row)) << row;

    // Retranslating renames the items in place: no combo moves, and the
    // record keeps what the user chose.
    form().quality_comboBox_ch0->setCurrentIndex(2);
    // Row 120 stores country code 121, as SetTimeFollowsThePcClockInTheCameraZone shows.
    form().city_comboBox->setCurrentIndex(120);
    // A snapshot of the record taken before retranslating; retranslating must not write any
    // combo's value back into it.
    const QStringList before = fieldsOf(window.cameraConfig);
    form().retranslateUi(dialog);
    EXPECT_EQ(form().quality_comboBox_ch0->currentIndex(), 2);
    EXPECT_EQ(form().city_comboBox->currentIndex(), 120);
    EXPECT_EQ(fieldsOf(window.cameraConfig), before);
}

// Contrast of two colours as the web's accessibility rules measure it: 1 for
// equal colours, 21 for black on white.
double contrast(QColor a, QColor b) {
    // Linearises each sRGB channel, then weights red, green and blue by their share of perceived
    // brightness.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) {
            // Below the threshold the channel scales linearly; above it, for example, v = 0.5
            // gives ((0.555) / 1.055)^2.4, which is about 0.214.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio does not depend on argument order: white (luminance 1) on black (0) gives 1.05 /
    // 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An item of a list as drawn: its background (the colour most of its pixels
// have) and its text (the pixel that stands out most from the background).
struct DrawnItem {
    // Both colours are taken from the grabbed pixels, not from the palette, so they reflect what
    // the style actually drew.
    QColor background, text;
};

// QRect's bottom() and right() are the last row and column inside the rectangle, so the loops
// count every pixel of the item exactly once.
DrawnItem drawnItem(const QImage& image, const QRect& rect) {
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
    // Keeps the pixel value with the largest count; on a tie, the value met first in the hash's
    // order wins, and that order is undefined.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background)) background = it.key();
    // Starts at the background colour, which has contrast 1, and takes only a strictly higher
    // contrast; an item drawn in a single colour therefore gets text equal to its background and
    // fails the 4.5 check.
    QRgb text = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (contrast(QColor(it.key()), QColor(background)) >
            contrast(QColor(text), QColor(background)))
            text = it.key();
    return {QColor(background), QColor(text)};
}

// An open list reads like its closed box: every item's text stands out from
// its background, and the current item is marked.
TEST_F(SettingsDialog, OpenListsAreReadable) {
    // The dialog must be shown and exposed before its popups can be drawn and grabbed.
    window.setupDlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.setupDlg));
    for (QComboBox* combo : window.setupDlg->findChildren<QComboBox*>()) {
        SCOPED_TRACE(combo->objectName().toStdString());
        // Row 1 becomes the marked item, whose background every other row must differ from.
        combo->setCurrentIndex(1);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // Polls until the popup list becomes visible and fails after 5000 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5000));
        // Grabs the pixels that were actually drawn, so style and palette choices are all tested
        // together.
        const QImage image = list->viewport()->grab().toImage();
        QList<QColor> backgrounds;
        for (int row = 0; row < combo->count(); ++row) {
            // Clips each item's rectangle to the grabbed image, because rows past the popup's
            // visible area lie partly or wholly outside it.
            const QRect rect = list->visualRect(combo->model()->index(row, 0)) & image.rect();
            // Stops at the first row that is not fully visible; for long lists such as the cities,
            // only the rows on screen are checked.
            if (rect.height() < list->visualRect(combo->model()->index(row, 0)).height()) break;
            const DrawnItem item = drawnItem(image, rect);
            // 4.5 is the least contrast accepted between an item's text and its background.
            EXPECT_GE(contrast(item.text, item.background), 4.5)
                << "item " << row << ": text " << item.text.name().toStdString() << " on "
                << item.background.name().toStdString();
            backgrounds << item.background;
        }
        // Both row 0 and row 1 must be visible, or the marked-item check below would have nothing
        // to compare.
        ASSERT_GE(backgrounds.size(), 2);
        for (int row = 0; row < backgrounds.size(); ++row) {
            // Row 1 is the marked row itself; each other row's background must differ from it.
            if (row == 1) continue;
            EXPECT_NE(backgrounds[row], backgrounds[1]) << "item " << row;
        }
        // Closes the popup before the next combo opens its own.
        combo->hidePopup();
    }
}

// What each combo shows for a value of the record, and what the record holds
// afterwards (a combo whose index changes writes its item's value back).
TEST_F(SettingsDialog, ComboShowsTheRecord) {
    using Field = std::function<QString(const CameraConfig&)>;
    // Each case loads the defaults, applies set, places the combo at startIndex without signals,
    // then fills the form. For example, "6144 from Low becomes 8192": 6144 shows as row 0 (High);
    // moving from row 2 to row 0 writes 8192 back. With startIndex 0 nothing moves, so 6144 stays.
    // Likewise, format 7 lands on row 3 and is rewritten to "3", and country 200 lands on row 0
    // and becomes "0".
    const struct {
        const char* name;
        std::function<void(CameraConfig&)> set;
        // A pointer to a member of the form; form().*test.combo yields the combo of this fixture's
        // window.
        QComboBox* Ui_setup_viewer_velmor2_dialog::*combo;
        int startIndex;
        int shownIndex;
        Field field;
        QString fieldAfter;
    } cases[] = {
        // The combo shows the front; the rear keeps its own value until a choice.
        {"audio on, rear off",
         [](CameraConfig& c) {
             // "1" shows as row 0 and the combo moves there from row 1; the rear's "0" is still in
             // the record after filling.
             c.audioEnable[0] = "1";
             c.audioEnable[1] = "0";
         },
         &Ui_setup_viewer_velmor2_dialog::audio_comboBox_ch0, 1, 0,
         [](const CameraConfig& c) { return c.audioEnable[0] + "," + c.audioEnable[1]; }, "1,0"},
        {"audio other, rear on",
         [](CameraConfig& c) {
             // A front value of "2" shows as row 1. After filling, the front holds "0" while the
             // rear keeps its "1"; ComboStoresTheChoice shows that a later choice of row 1 writes
             // "0" to both channels.
             c.audioEnable[0] = "2";
             c.audioEnable[1] = "1";
         },
         &Ui_setup_viewer_velmor2_dialog::audio_comboBox_ch0, 0, 1,
         [](const CameraConfig& c) { return c.audioEnable[0] + "," + c.audioEnable[1]; }, "0,1"},
        {"6144 on High stays", [](CameraConfig& c) { c.bitRate[0] = "6144"; },
         &Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 0, 0,
         [](const CameraConfig& c) { return c.bitRate[0]; }, "6144"},
        {"6144 from Low becomes 8192", [](CameraConfig& c) { c.bitRate[0] = "6144"; },
         &Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 2, 0,
         [](const CameraConfig& c) { return c.bitRate[0]; }, "8192"},
        {"4096 is Medium", [](CameraConfig& c) { c.bitRate[0] = "4096"; },
         &Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 0, 1,
         [](const CameraConfig& c) { return c.bitRate[0] + "," + c.bitRate[1]; }, "4096,768"},
        {"any other rate is Low", [](CameraConfig& c) { c.bitRate[0] = "3000"; },
         &Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 2, 2,
         [](const CameraConfig& c) { return c.bitRate[0]; }, "3000"},
        {"mirror on", [](CameraConfig& c) { c.flipMirror = 1; },
         &Ui_setup_viewer_velmor2_dialog::mirror_comboBox, 1, 0,
         [](const CameraConfig& c) { return QString::number(c.flipMirror); }, "1"},
        {"record time 300", [](CameraConfig& c) { c.recordTime = "300"; },
         &Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, 3, 0,
         [](const CameraConfig& c) { return c.recordTime; }, "300"},
        {"record time unknown", [](CameraConfig& c) { c.recordTime = "100"; },
         &Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, 1, 1,
         [](const CameraConfig& c) { return c.recordTime; }, "100"},
        {"osd off", [](CameraConfig& c) { c.useOsd = "0"; },
         &Ui_setup_viewer_velmor2_dialog::osd_comboBox, 0, 1,
         [](const CameraConfig& c) { return c.useOsd; }, "0"},
        {"osd colour 5", [](CameraConfig& c) { c.osdColor = "5"; },
         &Ui_setup_viewer_velmor2_dialog::osdcolor_comboBox, 0, 5,
         [](const CameraConfig& c) { return c.osdColor; }, "5"},
        {"osd colour unknown", [](CameraConfig& c) { c.osdColor = "9"; },
         &Ui_setup_viewer_velmor2_dialog::osdcolor_comboBox, 2, 2,
         [](const CameraConfig& c) { return c.osdColor; }, "9"},
        {"sensitivity 5", [](CameraConfig& c) { c.sensitivity = "5"; },
         &Ui_setup_viewer_velmor2_dialog::sensitivity_comboBox, 0, 4,
         [](const CameraConfig& c) { return c.sensitivity; }, "5"},
        {"sensitivity unknown", [](CameraConfig& c) { c.sensitivity = "0"; },
         &Ui_setup_viewer_velmor2_dialog::sensitivity_comboBox, 3, 3,
         [](const CameraConfig& c) { return c.sensitivity; }, "0"},
        {"gps on", [](CameraConfig& c) { c.useGps = "1"; },
         &Ui_setup_viewer_velmor2_dialog::gps_comboBox, 1, 0,
         [](const CameraConfig& c) { return c.useGps; }, "1"},
        {"event beep 3", [](CameraConfig& c) { c.eventBeep = "3"; },
         &Ui_setup_viewer_velmor2_dialog::eventbeep_comboBox, 0, 1,
         [](const CameraConfig& c) { return c.eventBeep; }, "3"},
        {"event beep 1, combo already there", [](CameraConfig& c) { c.eventBeep = "1"; },
         &Ui_setup_viewer_velmor2_dialog::eventbeep_comboBox, 0, 0,
         [](const CameraConfig& c) { return c.eventBeep; }, "1"},
        {"event beep 1, combo moves", [](CameraConfig& c) { c.eventBeep = "1"; },
         &Ui_setup_viewer_velmor2_dialog::eventbeep_comboBox, 1, 0,
         [](const CameraConfig& c) { return c.eventBeep; }, "0"},
        {"format 2", [](CameraConfig& c) { c.format = "2"; },
         &Ui_setup_viewer_velmor2_dialog::format_comboBox, 0, 2,
         [](const CameraConfig& c) { return c.format; }, "2"},
        {"format unknown", [](CameraConfig& c) { c.format = "7"; },
         &Ui_setup_viewer_velmor2_dialog::format_comboBox, 0, 3,
         [](const CameraConfig& c) { return c.format; }, "3"},
        {"beep ratio 70", [](CameraConfig& c) { c.beepRatio = "70"; },
         &Ui_setup_viewer_velmor2_dialog::beeplevel_comboBox, 0, 1,
         [](const CameraConfig& c) { return c.beepFreq + "," + c.beepRatio; }, "1000,70"},
        {"beep ratio unknown", [](CameraConfig& c) { c.beepRatio = "50"; },
         &Ui_setup_viewer_velmor2_dialog::beeplevel_comboBox, 1, 1,
         [](const CameraConfig& c) { return c.beepRatio; }, "50"},
        {"motion off", [](CameraConfig& c) { c.useMotionDet[0] = "0"; },
         &Ui_setup_viewer_velmor2_dialog::md_comboBox_ch0, 0, 1,
         [](const CameraConfig& c) { return c.useMotionDet[0] + "," + c.useMotionDet[1]; }, "0,0"},
        {"country 119 is Osaka", [](CameraConfig& c) { c.countryCode = "119"; },
         &Ui_setup_viewer_velmor2_dialog::city_comboBox, 0, 117,
         [](const CameraConfig& c) { return c.countryCode; }, "119"},
        {"country unknown", [](CameraConfig& c) { c.countryCode = "200"; },
         &Ui_setup_viewer_velmor2_dialog::city_comboBox, 5, 0,
         [](const CameraConfig& c) { return c.countryCode; }, "0"},
    };
    // Every case starts from setDefaultConfig, so no value left by an earlier case reaches the
    // next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window.setDefaultConfig();
        test.set(window.cameraConfig);
        QComboBox* combo = form().*test.combo;
        {
            // The blocker mutes the combo only until the end of this scope, so the start position
            // writes nothing to the record.
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(test.startIndex);
        }
        // Filling the form writes a value back only when it moves a combo to a different row; a
        // combo already on the row it would move to emits no change signal.
        window.fillSettingsForm();
        EXPECT_EQ(combo->currentIndex(), test.shownIndex);
        EXPECT_EQ(test.field(window.cameraConfig), test.fieldAfter);
    }
}

// What a choice stores; -1 stands for a combo left without a current item.
TEST_F(SettingsDialog, ComboStoresTheChoice) {
    // index is the row chosen, and stored lists the record fields that change, in fieldsOf order.
    // Choosing -1 differs between combos: audio, quality, format and city still write (as row 1,
    // Low, 3 and code 0), while record time, OSD colour and sensitivity write nothing. City rows
    // and codes do not match one to one: row 119 stores 117, and row 117 stores 119.
    const struct {
        QComboBox* Ui_setup_viewer_velmor2_dialog::*combo;
        int index;
        const char* stored;
    } cases[] = {
        {&Ui_setup_viewer_velmor2_dialog::audio_comboBox_ch0, 0, "audioEnable0=1 audioEnable1=1"},
        {&Ui_setup_viewer_velmor2_dialog::audio_comboBox_ch0, 1, "audioEnable0=0 audioEnable1=0"},
        {&Ui_setup_viewer_velmor2_dialog::audio_comboBox_ch0, -1, "audioEnable0=0 audioEnable1=0"},
        {&Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 0,
         "bitRate0=8192 frameRate0=30 bitRate1=1024 frameRate1=30"},
        {&Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 1,
         "bitRate0=4096 frameRate0=30 bitRate1=768 frameRate1=30"},
        {&Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, 2,
         "bitRate0=2048 frameRate0=30 bitRate1=512 frameRate1=30"},
        {&Ui_setup_viewer_velmor2_dialog::quality_comboBox_ch0, -1,
         "bitRate0=2048 frameRate0=30 bitRate1=512 frameRate1=30"},
        {&Ui_setup_viewer_velmor2_dialog::mirror_comboBox, 0, "flipMirror=1"},
        {&Ui_setup_viewer_velmor2_dialog::mirror_comboBox, 1, "flipMirror=0"},
        {&Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, 0, "recordTime=300"},
        {&Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, 2, "recordTime=180"},
        {&Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, 3, "recordTime=120"},
        {&Ui_setup_viewer_velmor2_dialog::recordtime_comboBox, -1, ""},
        {&Ui_setup_viewer_velmor2_dialog::osd_comboBox, 1, "useOsd=0"},
        {&Ui_setup_viewer_velmor2_dialog::osdcolor_comboBox, 7, "osdColor=7"},
        {&Ui_setup_viewer_velmor2_dialog::osdcolor_comboBox, 0, "osdColor=0"},
        {&Ui_setup_viewer_velmor2_dialog::osdcolor_comboBox, -1, ""},
        {&Ui_setup_viewer_velmor2_dialog::sensitivity_comboBox, 0, "sensitivity=1"},
        {&Ui_setup_viewer_velmor2_dialog::sensitivity_comboBox, 4, "sensitivity=5"},
        {&Ui_setup_viewer_velmor2_dialog::sensitivity_comboBox, -1, ""},
        {&Ui_setup_viewer_velmor2_dialog::gps_comboBox, 0, "useGps=1"},
        {&Ui_setup_viewer_velmor2_dialog::gps_comboBox, 1, "useGps=0"},
        {&Ui_setup_viewer_velmor2_dialog::eventbeep_comboBox, 0, "eventBeep=0"},
        {&Ui_setup_viewer_velmor2_dialog::eventbeep_comboBox, 1, "eventBeep=3"},
        {&Ui_setup_viewer_velmor2_dialog::format_comboBox, 1, "format=1"},
        {&Ui_setup_viewer_velmor2_dialog::format_comboBox, 3, "format=3"},
        {&Ui_setup_viewer_velmor2_dialog::format_comboBox, -1, "format=3"},
        {&Ui_setup_viewer_velmor2_dialog::beeplevel_comboBox, 0, "beepFreq=1000 beepRatio=45"},
        {&Ui_setup_viewer_velmor2_dialog::beeplevel_comboBox, 1, "beepFreq=1000 beepRatio=70"},
        {&Ui_setup_viewer_velmor2_dialog::md_comboBox_ch0, 0, "useMotionDet0=1 useMotionDet1=1"},
        {&Ui_setup_viewer_velmor2_dialog::md_comboBox_ch0, 1, "useMotionDet0=0 useMotionDet1=0"},
        {&Ui_setup_viewer_velmor2_dialog::city_comboBox, 119, "countryCode=117"},
        {&Ui_setup_viewer_velmor2_dialog::city_comboBox, 117, "countryCode=119"},
        {&Ui_setup_viewer_velmor2_dialog::city_comboBox, -1, "countryCode=0"},
    };
    for (const auto& test : cases) {
        QComboBox* combo = form().*test.combo;
        SCOPED_TRACE(combo->objectName().toStdString() + " " + std::to_string(test.index));
        // A record whose values no item stores, so every change shows.
        CameraConfig start = defaultRecord();
        // Sentinel values that no item stores, so any field a choice writes shows up as changed.
        start.audioEnable[0] = start.useOsd = start.useGps = start.eventBeep = "x";
        start.audioEnable[1] = "y";
        start.bitRate[0] = start.bitRate[1] = start.frameRate[0] = start.frameRate[1] = "x";
        start.recordTime = start.osdColor = start.sensitivity = start.format = "x";
        start.beepFreq = start.beepRatio = start.countryCode = "x";
        start.useMotionDet[0] = "x";
        start.useMotionDet[1] = "y";
        // flipMirror is an int, so 5 stands in as the value no item stores.
        start.flipMirror = 5;
        window.cameraConfig = start;
        {
            const QSignalBlocker quiet(combo);
            // Silently moves the combo to a row other than the target (0 when the target is 1,
            // otherwise 1), so the call below always changes the index and emits the signal, even
            // for -1.
            combo->setCurrentIndex(test.index == 1 ? 0 : 1);
        }
        // Not blocked: the window's handler writes the chosen item's value into the record.
        combo->setCurrentIndex(test.index);

        // An empty list joins to "", which is the expectation for choices that write nothing.
        QStringList changed;
        const QStringList before = fieldsOf(start), after = fieldsOf(window.cameraConfig);
        for (int i = 0; i < after.size(); ++i)
            if (after.at(i) != before.at(i)) changed << after.at(i);
        EXPECT_EQ(changed.join(' '), QString(test.stored));
    }
}

// Without a card, or with the file only on a fixed disk, nothing opens and
// playback goes on.
TEST_F(SettingsDialog, NoCardNoDialog) {
    // The fixed disk holds a valid file and the card holds only an empty conf folder, so neither
    // qualifies as a card.
    QTemporaryDir fixedDisk;
    writeFile(fixedDisk.path() + "/conf/bbox.cfg", cardFile());
    QDir(card.path()).mkdir("conf");
    drives = QStringList{fixedDisk.path(), card.path()};

    // The tests read what the front and rear engines receive through frontCommands and
    // rearCommands.
    CommandPorts engines{100};
    playing();
    window.cameraConfig.version = "edited";
    // Playing is set up, yet the only result is the warning: no pause is sent, and no card path is
    // stored in the record.
    EXPECT_EQ(openDialog(), QStringList{notFound});
    EXPECT_FALSE(window.setupDlg->isVisible());
    EXPECT_FALSE(window.pausedByViewer);
    EXPECT_TRUE(engines.frontCommands().isEmpty());
    EXPECT_TRUE(engines.rearCommands().isEmpty());
    EXPECT_TRUE(window.cameraConfig.cfgPath.isEmpty());
}

// The first removable drive in drive order with a readable file is the card;
// playing engines are paused, the dialog shows the card and stays modeless.
TEST_F(SettingsDialog, OpensOnTheCardAndPausesPlayback) {
    // The fixed disk has a file but is not removable, and emptyCard is removable but has no file.
    // The search must therefore settle on card, the third drive, and never reach secondCard.
    QTemporaryDir fixedDisk, emptyCard, secondCard;
    writeFile(fixedDisk.path() + "/conf/bbox.cfg", cardFile("version = 9.0\n"));
    writeFile(card.path() + "/conf/bbox.cfg", cardFile("version = 2.5\nrecord time = 180\n"));
    writeFile(secondCard.path() + "/conf/bbox.cfg", cardFile("version = 1.1\n"));
    QDir(emptyCard.path()).mkdir("conf");
    drives = QStringList{fixedDisk.path(), emptyCard.path(), card.path(), secondCard.path()};
    removable = QStringList{emptyCard.path(), card.path(), secondCard.path()};

    CommandPorts engines{100};
    playing();
    EXPECT_TRUE(openDialog().isEmpty());
    EXPECT_TRUE(window.setupDlg->isVisible());
    // Modeless, so the main window stays usable while the dialog is open.
    EXPECT_FALSE(window.setupDlg->isModal());
    // Exactly one pause per engine.
    EXPECT_EQ(engines.frontCommands(), QStringList{protocol::command::kPause});
    EXPECT_EQ(engines.rearCommands(), QStringList{protocol::command::kPause});
    EXPECT_TRUE(window.pausedByViewer);

    // cfgPath and driveLetter record where the next save will write.
    EXPECT_EQ(window.cameraConfig.cfgPath, cardPath("conf/bbox.cfg"));
    EXPECT_EQ(window.cameraConfig.driveLetter, card.path());
    EXPECT_EQ(form().version_text->text(), QString("2.5"));
    // "record time = 180" shows as row 2, the row that stores 180 in ComboStoresTheChoice.
    EXPECT_EQ(form().recordtime_comboBox->currentIndex(), 2);

    // Cancel keeps the edit in the record until the next opening reads the card.
    form().recordtime_comboBox->setCurrentIndex(0);
    form().cancelButton->click();
    EXPECT_FALSE(window.setupDlg->isVisible());
    // Cancel does not undo the edit in memory; only reopening the dialog, which reads the card
    // again, does.
    EXPECT_EQ(window.cameraConfig.recordTime, QString("300"));
    EXPECT_TRUE(engines.frontCommands().isEmpty());

    // With playback already paused, reopening sends no command to either engine.
    window.playerState = FFMPEG_PAUSED_STATE;
    EXPECT_TRUE(openDialog().isEmpty());
    // Reopening reads the card again, so the cancelled 300 gives way to the card's 180.
    EXPECT_EQ(window.cameraConfig.recordTime, QString("180"));
    EXPECT_TRUE(engines.frontCommands().isEmpty());
    EXPECT_TRUE(engines.rearCommands().isEmpty());
    // Opening and cancelling leave the card's file byte for byte as written.
    EXPECT_EQ(readFile(cardPath("conf/bbox.cfg")), cardFile("version = 2.5\nrecord time = 180\n"));
}

// The marker file switches the front mirror on; a line in the file wins.
TEST_F(SettingsDialog, MirrorMarker) {
    // marker decides whether conf/mirror.cfg exists, and line is appended to the file. As the rows
    // show, the mirror line wins over the marker whichever way it points.
    const struct {
        bool marker;
        QByteArray line;
        int flipMirror;
    } cases[] = {
        {true, "", 1},
        {true, "ch1 flip mirror = 0 \n", 0},
        {false, "", 0},
        {false, "ch1 flip mirror = 1 \n", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line.toStdString() + (test.marker ? " with marker" : ""));
        // The default file carries a mirror line; these files do not.
        QByteArray text = cardFile();
        // The pattern must match the default text exactly, including the trailing space and the
        // blank line; if it matched nothing, the file would keep its own mirror line and the
        // marker rows would see 0.
        text.replace("ch1 flip mirror = 0 \n\n", "");
        writeFile(cardPath("conf/bbox.cfg"), text + test.line);
        // Clears the marker left by the previous case; removing a file that does not exist just
        // returns false.
        QFile::remove(cardPath("conf/mirror.cfg"));
        if (test.marker) writeFile(cardPath("conf/mirror.cfg"), "");

        EXPECT_TRUE(openDialog().isEmpty());
        EXPECT_EQ(window.cameraConfig.flipMirror, test.flipMirror);
        // Mirror on is row 0 and mirror off is row 1.
        EXPECT_EQ(form().mirror_comboBox->currentIndex(), test.flipMirror ? 0 : 1);
        // Closing the dialog makes the next case's opening read the card again.
        window.setupDlg->close();
    }
}

// Save writes the record over the card's file with CR LF line ends, leaves no
// test or temporary file behind, and a second save gives the same bytes.
TEST_F(SettingsDialog, SaveWritesTheCard) {
    // The extra rear audio line is there so the save's rewrite of the rear channel shows in the
    // file.
    writeFile(cardPath("conf/bbox.cfg"), cardFile("ch2 audio enable = 1 \n"));
    ASSERT_TRUE(openDialog().isEmpty());
    // Low quality, GPS on and audio off, each of which differs from the file on the card.
    form().quality_comboBox_ch0->setCurrentIndex(2);
    form().gps_comboBox->setCurrentIndex(0);
    form().audio_comboBox_ch0->setCurrentIndex(1);
    // A copy of the edited record, used to compare with what reading the saved file gives back.
    const CameraConfig edited = window.cameraConfig;

    EXPECT_EQ(save(), QStringList{saved});
    EXPECT_FALSE(window.setupDlg->isVisible());
    const QByteArray bytes = readFile(cardPath("conf/bbox.cfg"));
    // The file starts with a header line and a blank line; each value line ends with a space
    // before CR LF.
    EXPECT_TRUE(bytes.startsWith("# korvane configuration file\r\n\r\nversion = 1.0.0 \r\n\r\n"));
    // ch1 is channel index 0, and Low stores 2048 for it.
    EXPECT_TRUE(bytes.contains("\r\nch1 bit rate = 2048 \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nch1 audio enable = 0 \r\n"));
    // One Audio choice for both channels.
    EXPECT_TRUE(bytes.contains("\r\nch2 audio enable = 0 \r\n"));
    EXPECT_TRUE(bytes.contains("\r\nbeep freq = 1000 \r\n"));
    // QDir::Hidden includes hidden files, so no temporary or check file of any kind may remain at
    // the card root or in conf.
    EXPECT_EQ(QDir(card.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(QDir(cardPath("conf")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"bbox.cfg"});

    // Read back: the same record. Saved again: the same bytes.
    ASSERT_TRUE(openDialog().isEmpty());
    EXPECT_EQ(fieldsOf(window.cameraConfig), fieldsOf(edited));
    EXPECT_EQ(save(), QStringList{saved});
    // Equal bytes show that saving the same record twice produces the same file.
    EXPECT_EQ(readFile(cardPath("conf/bbox.cfg")), bytes);
}

// A card that cannot take the file keeps its old one, the user is told, and
// the dialog closes; the test file never stays. Links on the card never send
// a write off the card.
TEST_F(SettingsDialog, SaveFailuresKeepTheOldFile) {
    // A file outside the card; no case may change its contents.
    const QByteArray outsideText = "not the camera's\n";
    const struct {
        const char* name;
        std::function<void(const QString& root, const QString& outside)> breakCard;
        const char* message;
        QStringList confAfter;  // the entries of "conf" afterwards
    } cases[] = {
        {"card gone",
         [](const QString& root, const QString&) { QDir(root).removeRecursively(); },
         cannotWrite,
         {}},
        {"conf folder gone",
         [](const QString& root, const QString&) { QDir(root + "/conf").removeRecursively(); },
         cannotWrite,
         {}},
        {"file cannot be replaced",
         [](const QString& root, const QString&) {
             // A folder, with an entry inside, now sits where the file was, so the file can
             // neither be replaced nor removed.
             QFile::remove(root + "/conf/bbox.cfg");
             QDir(root).mkpath("conf/bbox.cfg/kept");
         },
         cannotWrite,
         {"bbox.cfg"}},
        {"file is a link off the card",
         [](const QString& root, const QString& outside) {
             QFile::remove(root + "/conf/bbox.cfg");
             // The configuration path becomes a link to the file outside the card.
             QFile::link(outside, root + "/conf/bbox.cfg");
         },
         cannotWrite,
         {"bbox.cfg"}},
        {"conf is a link off the card",
         [](const QString& root, const QString& outside) {
             QDir(root + "/conf").removeRecursively();
             // conf becomes a link to the folder outside the card; the listing check below skips
             // such a conf.
             QFile::link(QFileInfo(outside).path(), root + "/conf");
         },
         cannotWrite,
         {}},
        {"a test file left as a link off the card",
         [](const QString& root, const QString& outside) {
             // A link named temp.check at the card root pointing off the card; the save still
             // succeeds, the link is gone afterwards, and the outside file is unchanged.
             QFile::link(outside, root + "/temp.check");
         },
         saved,
         {"bbox.cfg"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a new parent, and the card is a subfolder of it, so "card gone" removes
        // the card without removing the folder that holds outside.
        QTemporaryDir parent;
        const QString root = parent.path() + "/card";
        const QString outside = parent.path() + "/elsewhere/bbox.cfg";
        writeFile(outside, outsideText);
        writeFile(root + "/conf/bbox.cfg", cardFile());
        // The broken root is the only mounted drive and the only removable one.
        drives = removable = QStringList{root};
        ASSERT_TRUE(openDialog().isEmpty());
        // Makes a change, so the save has a value to write.
        form().gps_comboBox->setCurrentIndex(0);

        test.breakCard(root, outside);
        EXPECT_EQ(save(), QStringList{test.message});
        EXPECT_FALSE(window.setupDlg->isVisible());
        // exists() follows links and reports false for a dangling one, so isSymLink() is also
        // needed to catch a link left behind, whatever it points to.
        EXPECT_FALSE(QFileInfo::exists(root + "/temp.check") ||
                     QFileInfo(root + "/temp.check").isSymLink());
        EXPECT_EQ(readFile(outside), outsideText);
        // conf is listed only when it is a real folder; hidden and system entries are included, so
        // leftover temporary files show up.
        if (QFileInfo(root + "/conf").isDir() && !QFileInfo(root + "/conf").isSymLink()) {
            EXPECT_EQ(QDir(root + "/conf")
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System),
                      test.confAfter);
        }
    }
}

// The help dialog's version comes from the card, as the settings find it, and
// else from the first other drive in drive order that holds a configuration
// file; a file without lines leaves the version as it was.
TEST_F(SettingsDialog, VersionSearchTakesTheCardFirst) {
    QTemporaryDir fixedDisk, emptyFile;
    writeFile(fixedDisk.path() + "/conf/bbox.cfg", cardFile("version = 9.0\n"));
    writeFile(card.path() + "/conf/bbox.cfg", cardFile("version = 2.5\n"));
    // A zero-byte configuration file.
    writeFile(emptyFile.path() + "/conf/bbox.cfg", "");

    // result is what findConfigVersion returns, and version is the text left in its in-out
    // argument.
    const struct {
        QStringList drives;
        int result;
        QString version;
    } cases[] = {
        {{fixedDisk.path(), card.path()}, 1, "2.5"},
        {{card.path(), fixedDisk.path()}, 1, "2.5"},
        {{fixedDisk.path()}, 1, "9.0"},
        {{emptyFile.path(), fixedDisk.path()}, 1, "previous"},
        {{QDir::tempPath() + "/no-such-drive"}, -1, "previous"},
        {{}, -1, "previous"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.drives.join(' ').toStdString());
        drives = test.drives;
        // Preset so the tests can tell an untouched argument from one that was written.
        QString version = "previous";
        EXPECT_EQ(window.findConfigVersion(version), test.result);
        EXPECT_EQ(version, test.version);
    }
    // The search changes nothing of the record.
    EXPECT_TRUE(window.cameraConfig.cfgPath.isEmpty());
}

// The camera writes about 1.3 KB. A file past 1 MiB, or one that is no
// regular file (endless, or one that blocks whoever opens it), is no
// configuration of the camera: the settings and the version search pass over
// it instead of reading it.
TEST_F(SettingsDialog, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    const QString path = cardPath("conf/bbox.cfg");
    // Writes a valid file, then grows it to the given size without changing its first bytes.
    const auto bigFile = [&](qint64 size) {
        writeFile(path, cardFile("version = 2.5\n"));
        QFile file(path);
        ASSERT_TRUE(file.resize(size));  // the rest reads as NUL bytes
    };
    const struct {
        const char* what;
        std::function<void()> make;
        bool read;
    } cases[] = {
        {"exactly 1 MiB", [&] { bigFile(1 << 20); }, true},
        {"1 MiB and one byte", [&] { bigFile((1 << 20) + 1); }, false},
        {"3 GB", [&] { bigFile(3LL << 30); }, false},
        {"a link to an endless device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
         false},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, false},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds conf on every pass, so the previous pass's pipe, link or folder is gone.
        QDir(cardPath("conf")).removeRecursively();
        QDir().mkpath(cardPath("conf"));
        c.make();

        const QStringList shown = openDialog();
        EXPECT_EQ(shown, c.read ? QStringList() : QStringList{notFound});
        EXPECT_EQ(window.setupDlg->isVisible(), c.read);
        // Closed in every case, so the next pass opens the dialog anew.
        window.setupDlg->close();

        QString version = "previous";
        // The version search follows the same size and file-type rule as the settings.
        EXPECT_EQ(window.findConfigVersion(version), c.read ? 1 : -1);
        EXPECT_EQ(version, QString(c.read ? "2.5" : "previous"));
    }
}

// The help button shows the card's version, also without a card (then with no
// version), and the dialog closes itself 10 s after its last opening.
TEST_F(SettingsDialog, HelpDialogShowsTheVersionAndClosesItself) {
    writeFile(card.path() + "/conf/bbox.cfg", cardFile("version = 2.5\n"));
    window.ui.helpButton->click();
    ASSERT_TRUE(window.helpDlg->isVisible());
    EXPECT_EQ(window.helpDlgUi->version_text->text(), QString("2.5"));
    // The auto-close timer is set to 10000 ms.
    EXPECT_EQ(window.helpCloseTimer->interval(), 10000);
    // Showing help reads the version without filling the settings record.
    EXPECT_TRUE(window.cameraConfig.cfgPath.isEmpty());

    // Closed by the user, opened again without a card: an old card's version
    // never shows.
    window.helpDlg->close();
    // With no drive mounted, the version field must be empty rather than keep the earlier 2.5.
    drives.clear();
    window.ui.helpButton->click();
    ASSERT_TRUE(window.helpDlg->isVisible());
    EXPECT_TRUE(window.helpDlgUi->version_text->text().isEmpty());
    // Waits up to 30 s for the dialog to close itself on its 10 s timer.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window.helpDlg->isVisible(); }, 30000));
}

// Positive when shown lies ahead of now; for example, a time shown an hour behind the PC gives
// about -3600.
qint64 secondsFromNow(const QDateTime& shown) { return QDateTime::currentDateTime().secsTo(shown); }

// The PC is in Seoul. "Set Time" puts the PC's time, shifted into the
// camera's zone, into the editor and the record; changing the city moves it.
TEST_F(SettingsDialog, SetTimeFollowsThePcClockInTheCameraZone) {
    // Only the date comes from these lines; the editor's 01:01:01 comes from the default record's
    // time fields.
    writeFile(cardPath("conf/bbox.cfg"), cardFile("year = 2016\nmon = 02\nmday = 03\n"));
    ASSERT_TRUE(openDialog().isEmpty());
    QDateTimeEdit* editor = form().dateTimeEdit;
    // The default city matches the PC's zone, so at first the camera and the PC are zero hours
    // apart.
    EXPECT_EQ(form().city_comboBox->currentText(), QString("(+09:00)Seoul"));
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_EQ(editor->text(), QString("2016-02-03  01:01:01"));

    // Checking Set Time enables the editor and puts the PC's current time into it, within a
    // minute.
    form().settime_checkBox->click();
    EXPECT_EQ(window.cameraConfig.setTime, QString("1"));
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_LT(qAbs(secondsFromNow(editor->dateTime())), 60);
    const CameraConfig& c = window.cameraConfig;
    // The record holds each field zero-padded to the editor's yyyyMMddhhmmss widths, so the
    // concatenation equals the editor's text.
    EXPECT_EQ(QStringList({c.year, c.mon, c.mday, c.hour, c.min, c.sec}).join(""),
              editor->dateTime().toString("yyyyMMddhhmmss"));

    // Caracas (-04:30) is 13.5 hours behind Seoul.
    form().city_comboBox->setCurrentIndex(20);
    EXPECT_EQ(c.countryCode, QString("24"));
    EXPECT_EQ(window.getBiasedTimeGap(), -48600);
    // With Set Time checked, changing the city moves the editor by the gap.
    EXPECT_LT(qAbs(secondsFromNow(editor->dateTime()) + 48600), 60);

    // Unchecked: the time stays in the record, only the zone follows the city.
    form().settime_checkBox->click();
    EXPECT_EQ(c.setTime, QString("0"));
    EXPECT_FALSE(editor->isEnabled());
    const QString kept = QStringList({c.year, c.mon, c.mday, c.hour, c.min, c.sec}).join("");
    const QDateTime shown = editor->dateTime();
    // Row 120 stores code 121; with Set Time off, neither the editor nor the record's time moves.
    form().city_comboBox->setCurrentIndex(120);
    EXPECT_EQ(c.countryCode, QString("121"));
    EXPECT_EQ(editor->dateTime(), shown);
    EXPECT_EQ(QStringList({c.year, c.mon, c.mday, c.hour, c.min, c.sec}).join(""), kept);

    EXPECT_EQ(save(), QStringList{saved});
    const QByteArray bytes = readFile(cardPath("conf/bbox.cfg"));
    EXPECT_TRUE(bytes.contains("\r\nset time = 0 \r\n"));
    // Unlike "set time = 0 ", the year and sec lines end with no space before CR LF.
    EXPECT_TRUE(bytes.contains("\r\nyear = " + kept.left(4).toLatin1() + "\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nsec = " + kept.right(2).toLatin1() + "\r\n"));
}

// A card that asks for "Set Time" shows the PC's time in its zone, not the
// time stored on the card; daylight saving shows month, day and time.
TEST_F(SettingsDialog, CardClockAndDaylightSaving) {
    // Code 107 is Beijing; the file sets only the end of daylight saving, so its start comes from
    // the defaults.
    writeFile(cardPath("conf/bbox.cfg"),
              cardFile("set time = 1\nyear = 2016\ncountry code = 107\ndst = 1\n"
                       "dst to mon = 10\ndst to mday = 27\ndst to hour = 03\n"));
    ASSERT_TRUE(openDialog().isEmpty());
    EXPECT_TRUE(form().settime_checkBox->isChecked());
    EXPECT_EQ(form().city_comboBox->currentText(), QString("(+08:00)Beijing"));
    // Beijing at +08:00 is one hour behind Seoul, so the editor shows about 3600 s before the PC's
    // time.
    EXPECT_LT(qAbs(secondsFromNow(form().dateTimeEdit->dateTime()) + 3600), 60);
    // With Set Time on, the PC's clock replaces the card's year in the record.
    EXPECT_NE(window.cameraConfig.year, QString("2016"));

    EXPECT_TRUE(form().dst_checkBox->isChecked());
    // The start fields were not in the file, so the default record supplies them.
    EXPECT_EQ(form().dst_from_dateEdit->text(), QString("04-01 00:00"));
    EXPECT_EQ(form().dst_to_dateEdit->text(), QString("10-27 03:00"));
    form().dst_checkBox->click();
    EXPECT_EQ(window.cameraConfig.dst, QString("0"));
    // The editor's format has no year, so the year 2000 is not stored; the month, day, hour and
    // minute are stored zero-padded as "03,26,02,30".
    form().dst_from_dateEdit->setDateTime(QDateTime(QDate(2000, 3, 26), QTime(2, 30)));
    const CameraConfig& c = window.cameraConfig;
    EXPECT_EQ(QStringList({c.dstFromMon, c.dstFromMday, c.dstFromHour, c.dstFromMin}).join(','),
              QString("03,26,02,30"));
}

// Codes that name no zone: the list shows its first row; a text that is no
// number counts as code 0 (-12:00), a number no row carries gives no gap.
TEST_F(SettingsDialog, OddCountryCodes) {
    const struct {
        const char* code;
        int gap;
    } cases[] = {{"abc", (-720 - 540) * 60}, {"200", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        writeFile(cardPath("conf/bbox.cfg"),
                  cardFile(QByteArray("country code = ") + test.code + "\n"));
        {
            // Starts the combo on row 0 without signals, so opening moves nothing and writes
            // nothing; that is why the odd code stays verbatim, unlike the "country unknown" row
            // of ComboShowsTheRecord, which starts on row 5 and is rewritten to "0".
            const QSignalBlocker quiet(form().city_comboBox);
            form().city_comboBox->setCurrentIndex(0);
        }
        ASSERT_TRUE(openDialog().isEmpty());
        EXPECT_EQ(form().city_comboBox->currentIndex(), 0);
        EXPECT_EQ(window.cameraConfig.countryCode, QString(test.code));
        EXPECT_EQ(window.getBiasedTimeGap(), test.gap);
        // Closed so that the next case's opening reads its own file.
        window.setupDlg->close();
    }
}

}  // namespace
