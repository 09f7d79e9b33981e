// The viewer's languages: the start-up choice from the translation files
// beside the program and the system locale, the three language buttons, and
// the retranslation of the forms and their pictures with words.

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <vector>

#include "LanguageRules.h"
#include "Velmor_MediaPlayer.h"
#include "ViewerFonts.h"
#include "ViewerResources.h"
#include "adjust_popup.h"
#include "telemetry/map_viewer.h"
#include "ui_Copy_Setup_dialog.h"
#include "ui_helpDialog.h"
#include "ui_setup_viewer_velmor2_dialog.h"

std::function<QString()> Velmor_MediaPlayer::programFolderProbe = [] {
    return QCoreApplication::applicationDirPath();
};

namespace {

const QString ko = QStringLiteral("ko");
const QString en = QStringLiteral("en");
const QString ja = QStringLiteral("ja");

}  // namespace

void Velmor_MediaPlayer::initLanguage() {
    const QString systemCode = language::codeOfLocaleName(QLocale().name());
    appDirPath = programFolderProbe();

    const QStringList files = QDir(appDirPath)
                                  .entryList({QStringLiteral("velmor_mediaplayer_*.qm")},
                                             QDir::Files, QDir::Name | QDir::IgnoreCase);

    // Languages without a file stay pressed down and unconnected.
    for (QPushButton* button : {ui.korButton, ui.engButton, ui.jpnButton}) button->setDown(true);
    // The Japanese button's three Han characters are drawn in the Korean
    // button's font, which has them: the Japanese font that stands in for the
    // form's draws them a size larger and heavier than the other two names.
    QFont japanese = ui.jpnButton->font();
    japanese.setFamily(ui.korButton->font().family());
    ui.jpnButton->setFont(japanese);

    bool systemFound = false;
    for (int i = 0; i < files.size(); ++i) {
        const QString code = language::codeOfTranslationFile(files[i]);
        makeLanguageAvailable(code);
        if (i == 0) loadTranslations(code);
        if (code == systemCode) {
            systemFound = true;
            languageButton(code)->setStyleSheet(language::buttonStyle(true));
            // A Korean system keeps the forms as built: nothing to retranslate.
            previousLanguage = ko;
            currentLanguage = code;
            loadTranslations(code);
        }
    }

    // Without an English file the built-in texts are the English ones.
    if (!QFile::exists(QStringLiteral("%1/velmor_mediaplayer_en.qm").arg(appDirPath)))
        makeLanguageAvailable(en);
    if (!systemFound) ui.engButton->setStyleSheet(language::buttonStyle(true));
    if (!files.isEmpty() && !systemFound) {
        previousLanguage.clear();
        currentLanguage = en;
        makeLanguageAvailable(en);
        loadTranslations(en);
    }
}

void Velmor_MediaPlayer::switchLanguage(const QString& code) {
    if (code == currentLanguage) return;
    previousLanguage = currentLanguage;
    currentLanguage = code;
    QLocale::setDefault(QLocale(code));
    loadTranslations(code);
}

void Velmor_MediaPlayer::reloadTranslator(QTranslator& translator, const QString& fileName) {
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(fileName, appDirPath)) QCoreApplication::installTranslator(&translator);
}

void Velmor_MediaPlayer::loadTranslations(const QString& code) {
    reloadTranslator(appTranslator, QStringLiteral("velmor_mediaplayer_%1.qm").arg(code));
    reloadTranslator(qtTranslator, QStringLiteral("qt_%1.qm").arg(code));
}

QPushButton* Velmor_MediaPlayer::languageButton(const QString& code) const {
    if (code == ko) return ui.korButton;
    if (code == ja) return ui.jpnButton;
    return ui.engButton;
}

void Velmor_MediaPlayer::makeLanguageAvailable(const QString& code) {
    QPushButton* button = languageButton(code);
    button->setDown(false);
    void (Velmor_MediaPlayer::*slot)() = &Velmor_MediaPlayer::engButtonClicked;
    if (button == ui.korButton) slot = &Velmor_MediaPlayer::korButtonClicked;
    if (button == ui.jpnButton) slot = &Velmor_MediaPlayer::jpnButtonClicked;
    connect(button, &QPushButton::clicked, this, slot, Qt::UniqueConnection);
}

void Velmor_MediaPlayer::korButtonClicked() { languageButtonClicked(ko); }
void Velmor_MediaPlayer::engButtonClicked() { languageButtonClicked(en); }
void Velmor_MediaPlayer::jpnButtonClicked() { languageButtonClicked(ja); }

void Velmor_MediaPlayer::languageButtonClicked(const QString& code) {
    ui.korButton->setStyleSheet(language::buttonStyle(code == ko));
    ui.engButton->setStyleSheet(language::buttonStyle(code == en));
    ui.jpnButton->setStyleSheet(language::buttonStyle(code == ja));
    if (mapView) mapView->setMapLanguage(code);
    switchLanguage(code);
}

void Velmor_MediaPlayer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        // Once a switch happened the default locale is that language, so a
        // later change of the system locale changes nothing.
        switchLanguage(language::codeOfLocaleName(QLocale().name()));
    } else if (event->type() == QEvent::LanguageChange && currentLanguage != previousLanguage) {
        retranslateForms();
    }
    QMainWindow::changeEvent(event);
}

// The dialogs do not retranslate themselves: a language change reaches them
// from here, so they show the new language the next time they open.
void Velmor_MediaPlayer::retranslateForms() {
    // The form's texts include the window title and the time label. Once a
    // recording was chosen they show its name and its time, which stay; the
    // viewer's own name (the same in every language) is retranslated.
    const QString title = windowTitle();
    const QString time = ui.timeLabel->text();
    const bool ownName = title == QLatin1String("Velmor Player") || title == tr("Velmor Player") ||
                         title == QCoreApplication::translate("QuarnixClass", "Velmor Player");
    ui.retranslateUi(this);
    if (!ownName) setWindowTitle(title);
    ui.timeLabel->setText(time);
    if (helpDlgUi) {
        helpDlgUi->retranslateUi(helpDlg);
        applyHelpTexts();
        // The version stands 2 pixels lower beside the Japanese text of the
        // line it ends.
        QLabel* version = helpDlgUi->version_text;
        if (version && currentLanguage == ja)
            version->move(version->x(), version->y() + 2);
        else if (version && previousLanguage == ja)
            version->move(version->x(), version->y() - 2);
    }
    if (setupDlgUi) retranslateSettingsForm();
    if (adjustPopup) adjustPopup->updateValueLabels();
    if (copyDlgUi) copyDlgUi->retranslateUi(copyDlg);
    fitDialogTexts();

    showIntroHints();

    const QStringList headers = {tr("Name"), tr("Size")};
    for (QTableWidget* table : {ui.allRec_tableWidget, ui.constantRec_tableWidget,
                                ui.eventRec_tableWidget, ui.userRec_tableWidget})
        table->setHorizontalHeaderLabels(headers);

    applyLanguageImages();
    update();
}

void Velmor_MediaPlayer::applyLanguageImages() {
    const auto picture = [this](const char* baseName) {
        return language::picturePath(QString::fromLatin1(baseName), currentLanguage);
    };
    ui.main_widget->setStyleSheet(introSheet(picture("intro_front.jpg")));
    ui.sub_widget->setStyleSheet(introSheet(picture("intro_rear.jpg")));

    // Buttons whose "on" picture shows while selected (the open button also
    // while active).
    const struct {
        QPushButton* button;
        const char* off;
        const char* on;
    } buttons[] = {
        {ui.jpeg_pushButton, "btn_capture_off.png", "btn_capture_on.png"},
        {ui.adjustVideoQuality, "btn_adjus_off.png", "btn_adjus_on.png"},
        {ui.openButton, "btn_file_off.png", "btn_file_on.png"},
        {ui.settingButton, "btn_setting_off.png", "btn_setting_on.png"},
        {ui.helpButton, "btn_info_off.png", "btn_info_on.png"},
    };
    for (const auto& b : buttons) {
        QIcon icon;
        icon.addFile(picture(b.off), QSize(), QIcon::Normal, QIcon::Off);
        if (b.button == ui.openButton)
            icon.addFile(picture(b.on), QSize(), QIcon::Active, QIcon::On);
        icon.addFile(picture(b.on), QSize(), QIcon::Selected, QIcon::On);
        b.button->setIcon(icon);
    }

    QIcon listIcon;
    listIcon.addFile(picture("tap_list_off.jpg"), QSize(), QIcon::Normal, QIcon::Off);
    listIcon.addFile(picture("tap_list_on.jpg"), QSize(), QIcon::Normal, QIcon::On);
    ui.playlist_Button->setIcon(listIcon);

    listTabOffIcon = tabIcon(picture("tap_list_off.jpg"));
    listTabOnIcon = tabIcon(picture("tap_list_on.jpg"));
    mapTabOffIcon = tabIcon(picture("tap_map_off.jpg"));
    mapTabOnIcon = tabIcon(picture("tap_map_on.jpg"));
    allTabOffIcon = QIcon(picture("tap_all_off.png"));
    allTabOnIcon = QIcon(picture("tap_all_on.png"));
    alwaysTabOffIcon = QIcon(picture("tap_always_off.jpg"));
    alwaysTabOnIcon = QIcon(picture("tap_always_on.jpg"));
    eventTabOffIcon = QIcon(picture("tap_event_off.jpg"));
    eventTabOnIcon = QIcon(picture("tap_event_on.jpg"));
    userTabOffIcon = QIcon(picture("tap_user_off.jpg"));
    userTabOnIcon = QIcon(picture("tap_user_on.jpg"));

    // The map panel's error picture follows the language whether or not the
    // map is on show, so the map tab never shows the previous language.
    if (mapView) mapView->setErrorLabelStyle(mapErrorLabelStyle());

    // The tabs show the same state as the tab slots would set.
    const bool mapShown = !ui.map_widget->isHidden();
    ui.playlist_Button->setIcon(mapShown ? listTabOffIcon : listTabOnIcon);
    ui.maplist_Button->setIcon(mapShown ? mapTabOnIcon : mapTabOffIcon);
    ui.allList_Button->setIcon(displayedCategory == 0 ? allTabOnIcon : allTabOffIcon);
    ui.alwaysList_Button->setIcon(displayedCategory == 1 ? alwaysTabOnIcon : alwaysTabOffIcon);
    ui.eventList_Button->setIcon(displayedCategory == 2 ? eventTabOnIcon : eventTabOffIcon);
    ui.userList_Button->setIcon(displayedCategory == 3 ? userTabOnIcon : userTabOffIcon);
}

QString Velmor_MediaPlayer::mapErrorLabelStyle() const {
    return QStringLiteral("border-image: url(%1);")
        .arg(language::picturePath(QStringLiteral("list_bg2.jpg"), currentLanguage));
}

QString Velmor_MediaPlayer::mapLanguage() const {
    return currentLanguage == ko || currentLanguage == ja ? currentLanguage : en;
}

void Velmor_MediaPlayer::fitDialogTexts() {
    for (QDialog* dialog : {setupDlg, helpDlg, copyDlg}) {
        if (!dialog) continue;
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) fitTextToBox(button);
        for (QDateTimeEdit* field : dialog->findChildren<QDateTimeEdit*>()) fitTextToBox(field);
    }
}

// Every change of a settings control writes into the camera record at once.
// Retranslating may refill the combo boxes, whose slots would then write each
// combo's first item into the record, and a later Save would put values on the
// card that the user never chose. The controls stay silent while the form is
// retranslated, and each combo returns to the item it showed.
void Velmor_MediaPlayer::retranslateSettingsForm() {
    const QList<QComboBox*> combos = setupDlg->findChildren<QComboBox*>();
    QList<int> shown;
    std::vector<QSignalBlocker> silent;
    for (QComboBox* combo : combos) {
        shown << combo->currentIndex();
        silent.emplace_back(combo);
    }
    for (QDateTimeEdit* edit : setupDlg->findChildren<QDateTimeEdit*>()) silent.emplace_back(edit);
    for (QAbstractButton* box : setupDlg->findChildren<QAbstractButton*>())
        silent.emplace_back(box);

    setupDlgUi->retranslateUi(setupDlg);

    for (int i = 0; i < combos.size(); ++i) combos[i]->setCurrentIndex(shown[i]);
}
