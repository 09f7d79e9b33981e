// The settings dialog's clock: the camera's time zone, the time the camera
// takes ("Set Time") and the daylight-saving period.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>

#include "Velmor_MediaPlayer.h"
#include "platform/TimeZoneBias.h"
#include "settings/TimeZoneTable.h"
#include "ui_setup_viewer_velmor2_dialog.h"

namespace {

// The texts of the editor's first sections, as shown ("2015", "01", ...).
void storeSections(const QDateTimeEdit* editor, std::initializer_list<QString*> fields) {
    int section = 0;
    for (QString* field : fields) *field = editor->sectionText(editor->sectionAt(section++));
}

// Shows the date-time given by the joined texts; text that does not parse
// leaves the editor as it is.
void showDateTime(QDateTimeEdit* editor, const QString& text, const QString& format) {
    const QDateTime value = QDateTime::fromString(text, format);
    if (value.isValid()) editor->setDateTime(value);
}

}  // namespace

int Velmor_MediaPlayer::timeZoneIndexOfCode(int code) const { return timeZoneRowOfCode(code); }

int Velmor_MediaPlayer::getBiasedTimeGap() {
    return timeZoneGapSeconds(cameraConfig.countryCode, platform::timeZoneBiasMinutes());
}

void Velmor_MediaPlayer::countrycode_changed() {
    const int row = setupDlgUi->city_comboBox->currentIndex();
    cameraConfig.countryCode = row < 0 || row >= timeZoneCount
                                   ? QStringLiteral("0")
                                   : QString::number(timeZoneTable[row].countryCode);
    settime_changed();
}

// Checked: the camera is to take the PC's time shifted into its zone; the
// editor shows it and the record follows the editor. Unchecked: the last time
// stays in the record (and in the file) with "set time" 0.
void Velmor_MediaPlayer::settime_changed() {
    QDateTimeEdit* editor = setupDlgUi->dateTimeEdit;
    if (setupDlgUi->settime_checkBox->isChecked()) {
        cameraConfig.setTime = QStringLiteral("1");
        editor->setEnabled(true);
        editor->setDateTime(QDateTime::currentDateTime().addSecs(getBiasedTimeGap()));
        // The record holds what the editor shows, also when the shown value
        // did not change.
        datetime_changed();
    } else {
        editor->setEnabled(false);
        cameraConfig.setTime = QStringLiteral("0");
    }
}

void Velmor_MediaPlayer::datetime_changed() {
    CameraConfig& c = cameraConfig;
    storeSections(setupDlgUi->dateTimeEdit, {&c.year, &c.mon, &c.mday, &c.hour, &c.min, &c.sec});
}

void Velmor_MediaPlayer::dst_changed() {
    cameraConfig.dst = QLatin1String(setupDlgUi->dst_checkBox->isChecked() ? "1" : "0");
}

void Velmor_MediaPlayer::dst_from_date_changed() {
    CameraConfig& c = cameraConfig;
    storeSections(setupDlgUi->dst_from_dateEdit,
                  {&c.dstFromMon, &c.dstFromMday, &c.dstFromHour, &c.dstFromMin});
}

void Velmor_MediaPlayer::dst_to_date_changed() {
    CameraConfig& c = cameraConfig;
    storeSections(setupDlgUi->dst_to_dateEdit,
                  {&c.dstToMon, &c.dstToMday, &c.dstToHour, &c.dstToMin});
}

// The city (whose change sets the clock when "Set Time" is checked), then the
// editor from the record's date-time.
void Velmor_MediaPlayer::fillClockControls() {
    Ui_setup_viewer_velmor2_dialog* form = setupDlgUi.get();
    const CameraConfig& c = cameraConfig;
    const int row = timeZoneIndexOfCode(c.countryCode.toInt());
    form->city_comboBox->setCurrentIndex(row < 0 ? 0 : row);

    form->dateTimeEdit->setEnabled(form->settime_checkBox->isChecked());
    showDateTime(form->dateTimeEdit, c.year + c.mon + c.mday + c.hour + c.min + c.sec,
                 QStringLiteral("yyyyMMddhhmmss"));
}

void Velmor_MediaPlayer::fillDstControls() {
    Ui_setup_viewer_velmor2_dialog* form = setupDlgUi.get();
    const CameraConfig& c = cameraConfig;
    form->dst_checkBox->setChecked(c.dst == QLatin1String("1"));
    showDateTime(form->dst_from_dateEdit,
                 c.dstFromMon + c.dstFromMday + c.dstFromHour + c.dstFromMin,
                 QStringLiteral("MMddhhmm"));
    showDateTime(form->dst_to_dateEdit, c.dstToMon + c.dstToMday + c.dstToHour + c.dstToMin,
                 QStringLiteral("MMddhhmm"));
}
