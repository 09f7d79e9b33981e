// The settings dialog: its form, opening and filling from the card, the
// combo boxes that write into the camera record at once, Save and Cancel.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QTimer>

#include "Velmor_MediaPlayer.h"
#include "ViewerTimings.h"
#include "platform/EngineCommands.h"
#include "ui_helpDialog.h"
#include "ui_setup_viewer_velmor2_dialog.h"

namespace {

// Sets a combo's index; a real change runs its slot, as a user's choice does.
// A negative index means "leave the combo where it is".
void showIndex(QComboBox* combo, int index) {
    if (index >= 0) combo->setCurrentIndex(index);
}

// The index of text among the values, or -1.
int indexOf(const QString& text, std::initializer_list<const char*> values) {
    int index = 0;
    for (const char* value : values) {
        if (text == QLatin1String(value)) return index;
        ++index;
    }
    return -1;
}

}  // namespace

void Velmor_MediaPlayer::initSettingsDialog() {
    setupDlg = new QDialog(this, Qt::Drawer);
    setupDlgUi = std::make_unique<Ui_setup_viewer_velmor2_dialog>();
    setupDlgUi->setupUi(setupDlg);
    setupDlg->setFixedSize(setupDlg->width(), setupDlg->height());

    Ui_setup_viewer_velmor2_dialog* form = setupDlgUi.get();
    const struct {
        QComboBox* combo;
        void (Velmor_MediaPlayer::*slot)();
    } combos[] = {
        {form->audio_comboBox_ch0, &Velmor_MediaPlayer::audio_changed_ch0},
        {form->quality_comboBox_ch0, &Velmor_MediaPlayer::quality_changed_ch0},
        {form->recordtime_comboBox, &Velmor_MediaPlayer::recordtime_changed},
        {form->osdcolor_comboBox, &Velmor_MediaPlayer::osdcolor_changed},
        {form->osd_comboBox, &Velmor_MediaPlayer::osd_changed},
        {form->sensitivity_comboBox, &Velmor_MediaPlayer::sensitivity_changed},
        {form->gps_comboBox, &Velmor_MediaPlayer::gps_changed},
        {form->city_comboBox, &Velmor_MediaPlayer::countrycode_changed},
        {form->eventbeep_comboBox, &Velmor_MediaPlayer::eventbeep_changed},
        {form->format_comboBox, &Velmor_MediaPlayer::format_changed},
        {form->beeplevel_comboBox, &Velmor_MediaPlayer::beeplevel_changed},
        {form->mirror_comboBox, &Velmor_MediaPlayer::mirror_changed},
        {form->md_comboBox_ch0, &Velmor_MediaPlayer::md_changed_ch0},
    };
    // Every index change, the user's or the program's, reaches the record.
    // The open list would take the dialog's dark background under the box's
    // dark text; it gets the closed box's colours, with the current item in
    // the lists' orange. Its items are drawn as those of a list, which follow
    // the list's style sheet (menu items would not mark the current one).
    for (const auto& entry : combos) {
        connect(entry.combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, entry.slot);
        entry.combo->setItemDelegate(new QStyledItemDelegate(entry.combo));
        entry.combo->view()->setStyleSheet(QStringLiteral(
            "background-color: rgb(255, 255, 255);\ncolor: rgb(0, 0, 0);\n"
            "selection-background-color: rgb(255, 172, 28);\nselection-color: rgb(0, 0, 0);"));
    }

    connect(form->settime_checkBox, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::settime_changed);
    connect(form->dst_checkBox, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::dst_changed);
    connect(form->dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &Velmor_MediaPlayer::datetime_changed);
    connect(form->dst_from_dateEdit, &QDateTimeEdit::dateTimeChanged, this,
            &Velmor_MediaPlayer::dst_from_date_changed);
    connect(form->dst_to_dateEdit, &QDateTimeEdit::dateTimeChanged, this,
            &Velmor_MediaPlayer::dst_to_date_changed);
    connect(form->saveButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::save_cfg);
    connect(form->cancelButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::cancel_cfg);

    connect(ui.settingButton, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::setup_viewer_open);
    connect(ui.helpButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::help_viewer_open);
}

int Velmor_MediaPlayer::readConfigVersion() {
    QString version = helpDlgUi->version_text->text();
    if (findConfigVersion(version) < 0) {
        helpDlgUi->version_text->clear();
        return 0;
    }
    helpDlgUi->version_text->setText(version);
    return 1;
}

// The help dialog shows the maker and the card's configuration version, also
// without a card (the version is then empty), and closes itself 10 s after
// its last opening.
void Velmor_MediaPlayer::help_viewer_open() {
    if (readConfigVersion() < 0) return;
    helpDlg->open();
    if (!helpCloseTimer) {
        helpCloseTimer = new QTimer(this);
        helpCloseTimer->setSingleShot(true);
        connect(helpCloseTimer, &QTimer::timeout, this, &Velmor_MediaPlayer::help_viewer_close);
        connect(helpDlgUi->hompage_label, &QLabel::linkActivated, this,
                &Velmor_MediaPlayer::webLinkActivated);
    }
    helpCloseTimer->start(timing::helpCloseMs);
}

void Velmor_MediaPlayer::help_viewer_close() {
    if (helpCloseTimer) helpCloseTimer->stop();
    helpDlg->close();
}

// Every opening reads the card again; without a card nothing else happens.
// The dialog is modeless and closing it does not resume playback.
void Velmor_MediaPlayer::setup_viewer_open() {
    setDefaultConfig();
    if (readConfig() < 0) return;

    if (playerState == FFMPEG_PLAYING_STATE) {
        waitWithEvents(timing::commandSettleMs);
        sendToPlayers(engine::pause());
        pausedByViewer = true;
    }

    setupDlg->show();
    setupDlg->raise();
    setupDlg->activateWindow();
}

// The form shows the record. Where a combo's index changes, its slot writes the
// shown item's value back into the record.
void Velmor_MediaPlayer::fillSettingsForm() {
    Ui_setup_viewer_velmor2_dialog* form = setupDlgUi.get();
    const CameraConfig& c = cameraConfig;

    // The Audio combo shows the front channel; showing it is no choice, so the
    // rear keeps its own value until the user picks an item.
    const QString rearAudio = c.audioEnable[1];
    showIndex(form->audio_comboBox_ch0, c.audioEnable[0] == QLatin1String("1") ? 0 : 1);
    cameraConfig.audioEnable[1] = rearAudio;
    showIndex(form->quality_comboBox_ch0, indexOf(c.bitRate[0], {"8192", "6144"}) >= 0 ? 0
                                          : c.bitRate[0] == QLatin1String("4096")      ? 1
                                                                                       : 2);
    showIndex(form->mirror_comboBox, c.flipMirror == 1 ? 0 : 1);
    showIndex(form->recordtime_comboBox, indexOf(c.recordTime, {"300", "240", "180", "120"}));
    showIndex(form->osd_comboBox, c.useOsd == QLatin1String("1") ? 0 : 1);
    showIndex(form->osdcolor_comboBox,
              indexOf(c.osdColor, {"0", "1", "2", "3", "4", "5", "6", "7"}));

    form->settime_checkBox->setChecked(c.setTime == QLatin1String("1"));
    form->version_text->setText(c.version);

    showIndex(form->sensitivity_comboBox, indexOf(c.sensitivity, {"1", "2", "3", "4", "5"}));
    showIndex(form->gps_comboBox, c.useGps == QLatin1String("1") ? 0 : 1);
    showIndex(form->eventbeep_comboBox, c.eventBeep == QLatin1String("3") ? 1 : 0);
    const int format = indexOf(c.format, {"0", "1", "2"});
    showIndex(form->format_comboBox, format >= 0 ? format : 3);
    showIndex(form->beeplevel_comboBox, indexOf(c.beepRatio, {"45", "70"}));

    fillClockControls();
    showIndex(form->md_comboBox_ch0, c.useMotionDet[0] == QLatin1String("1") ? 0 : 1);
    fillDstControls();
}

void Velmor_MediaPlayer::save_cfg() {
    writeConfig();
    setupDlg->close();
}

void Velmor_MediaPlayer::cancel_cfg() { setupDlg->close(); }

// The combo slots store the chosen item's value. An index outside the items
// (-1 while a combo has no current item) stores the last case of each rule or,
// where the rule has none, nothing.

// One choice for both channels.
void Velmor_MediaPlayer::audio_changed_ch0() {
    const QLatin1String on(setupDlgUi->audio_comboBox_ch0->currentIndex() == 0 ? "1" : "0");
    cameraConfig.audioEnable[0] = on;
    cameraConfig.audioEnable[1] = on;
}

void Velmor_MediaPlayer::quality_changed_ch0() {
    CameraConfig& c = cameraConfig;
    switch (setupDlgUi->quality_comboBox_ch0->currentIndex()) {
        case 0:
            c.bitRate[0] = QStringLiteral("8192");
            c.bitRate[1] = QStringLiteral("1024");
            break;
        case 1:
            c.bitRate[0] = QStringLiteral("4096");
            c.bitRate[1] = QStringLiteral("768");
            break;
        default:
            c.bitRate[0] = QStringLiteral("2048");
            c.bitRate[1] = QStringLiteral("512");
            break;
    }
    c.frameRate[0] = QStringLiteral("30");
    c.frameRate[1] = QStringLiteral("30");
}

void Velmor_MediaPlayer::mirror_changed() {
    cameraConfig.flipMirror = setupDlgUi->mirror_comboBox->currentIndex() == 0 ? 1 : 0;
}

void Velmor_MediaPlayer::recordtime_changed() {
    static const char* const seconds[] = {"300", "240", "180", "120"};
    const int index = setupDlgUi->recordtime_comboBox->currentIndex();
    if (index >= 0 && index < 4) cameraConfig.recordTime = QLatin1String(seconds[index]);
}

void Velmor_MediaPlayer::osd_changed() {
    cameraConfig.useOsd = QLatin1String(setupDlgUi->osd_comboBox->currentIndex() == 0 ? "1" : "0");
}

void Velmor_MediaPlayer::osdcolor_changed() {
    const int index = setupDlgUi->osdcolor_comboBox->currentIndex();
    if (index >= 0 && index < 8) cameraConfig.osdColor = QString::number(index);
}

void Velmor_MediaPlayer::sensitivity_changed() {
    const int index = setupDlgUi->sensitivity_comboBox->currentIndex();
    if (index >= 0 && index < 5) cameraConfig.sensitivity = QString::number(index + 1);
}

void Velmor_MediaPlayer::gps_changed() {
    cameraConfig.useGps = QLatin1String(setupDlgUi->gps_comboBox->currentIndex() == 0 ? "1" : "0");
}

void Velmor_MediaPlayer::eventbeep_changed() {
    cameraConfig.eventBeep =
        QLatin1String(setupDlgUi->eventbeep_comboBox->currentIndex() == 0 ? "0" : "3");
}

void Velmor_MediaPlayer::format_changed() {
    const int index = setupDlgUi->format_comboBox->currentIndex();
    cameraConfig.format = QString::number(index >= 0 && index < 3 ? index : 3);
}

void Velmor_MediaPlayer::beeplevel_changed() {
    cameraConfig.beepFreq = QStringLiteral("1000");
    cameraConfig.beepRatio =
        QLatin1String(setupDlgUi->beeplevel_comboBox->currentIndex() == 0 ? "45" : "70");
}

// One choice for both channels.
void Velmor_MediaPlayer::md_changed_ch0() {
    const QLatin1String on(setupDlgUi->md_comboBox_ch0->currentIndex() == 0 ? "1" : "0");
    cameraConfig.useMotionDet[0] = on;
    cameraConfig.useMotionDet[1] = on;
}
