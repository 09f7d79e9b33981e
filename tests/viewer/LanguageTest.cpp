// The viewer's languages in the real main window: the start-up choice from the
// translation files of a temporary program folder and the locale, the language
// buttons, what a switch changes, and that every text a user meets reaches
// its translation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWebFrame>
#include <QWebView>
#include <array>
#include <set>

#include "CardTestSupport.h"
#include "ConfigTestSupport.h"
#include "CopyWatch.h"
#include "settings/CameraConfigFile.h"
#include "shell/BackupCopy.h"
#include "shell/LanguageRules.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/adjust_popup.h"
#include "telemetry/map_viewer.h"
#include "telemetry/report_viewer.h"
#include "ui_Copy_Setup_dialog.h"
#include "ui_helpDialog.h"
#include "ui_setup_viewer_velmor2_dialog.h"

namespace {

// The compiled translations lie beside the test programs.
QString builtTranslation(const QString& code) {
    return QStringLiteral("%1/velmor_mediaplayer_%2.qm")
        .arg(QCoreApplication::applicationDirPath(), code);
}

// A program folder holding chosen translation files, searched by the windows
// built while it lives. Each entry is "code" or "code=source code".
class ProgramFolder {
public:
    explicit ProgramFolder(const QStringList& files) {
        for (const QString& entry : files) {
            const QString code = entry.section('=', 0, 0);
            const QString source = entry.contains('=') ? entry.section('=', 1) : code;
            EXPECT_TRUE(QFile::copy(builtTranslation(source),
                                    dir.filePath("velmor_mediaplayer_" + code + ".qm")))
                << entry.toStdString();
        }
        saved = Velmor_MediaPlayer::programFolderProbe;
        Velmor_MediaPlayer::programFolderProbe = [path = dir.path()] { return path; };
    }
    ~ProgramFolder() {
        Velmor_MediaPlayer::programFolderProbe = saved;
        QLocale::setDefault(QLocale::c());
    }

private:
    QTemporaryDir dir;
    std::function<QString()> saved;
};

// Qt posts a language change to every window (to its native window once it has
// one), as the event loop would deliver it.
void deliverLanguageChange() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// A window as the program builds it, with the language change its start-up
// posted already handled.
struct Window : Velmor_MediaPlayer {
    Window() : Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        deliverLanguageChange();
    }
    void press(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        deliverLanguageChange();
    }
};

// The code whose pictures the front video area shows.
QString introPictures(const Velmor_MediaPlayer& window) {
    const QString style = window.ui.main_widget->styleSheet();
    if (style.contains("english/intro_front_en.jpg")) return "en";
    if (style.contains("japanese/intro_front_ja.jpg")) return "ja";
    if (style.contains("Resources/intro_front.jpg")) return "built-in";
    return style;
}

QString selectedButtons(const Velmor_MediaPlayer& window) {
    QString selected;
    const QString orange = language::buttonStyle(true);
    if (window.ui.korButton->styleSheet() == orange) selected += "ko ";
    if (window.ui.engButton->styleSheet() == orange) selected += "en ";
    if (window.ui.jpnButton->styleSheet() == orange) selected += "ja ";
    return selected.trimmed();
}

struct StartCase {
    const char* name;
    QStringList files;
    const char* locale;
    const char* current;
    const char* previous;
    const char* available;  // buttons raised (and connected), in order ko en ja
    const char* selected;
    const char* nameHeader;  // the main window's "Name" with the translator installed
    const char* pictures;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LanguageStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(LanguageStart, ChoosesFromFilesAndLocale) {
    const StartCase& c = GetParam();
    ProgramFolder folder(c.files);
    QLocale::setDefault(QLocale(c.locale));
    Window window;

    EXPECT_EQ(window.currentLanguage, QString(c.current));
    EXPECT_EQ(window.previousLanguage, QString(c.previous));
    QString available;
    for (QPushButton* b : {window.ui.korButton, window.ui.engButton, window.ui.jpnButton})
        available += b->isDown() ? "-" : "+";
    EXPECT_EQ(available, QString(c.available));
    EXPECT_EQ(selectedButtons(window), QString(c.selected));
    EXPECT_EQ(window.tr("Name"), QString::fromUtf8(c.nameHeader));
    EXPECT_EQ(introPictures(window), QString(c.pictures));

    // Raised buttons switch to their language; pressed-down ones do nothing.
    QString expected = window.currentLanguage;
    const char* codes[3] = {"ko", "en", "ja"};
    QPushButton* buttons[3] = {window.ui.korButton, window.ui.engButton, window.ui.jpnButton};
    for (int i = 0; i < 3; ++i) {
        window.press(buttons[i]);
        if (c.available[i] == '+') expected = codes[i];
        EXPECT_EQ(window.currentLanguage, expected) << codes[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageStart,
    ::testing::Values(
        StartCase{
            "KoreanSystem", {"ja", "ko"}, "ko_KR", "ko", "ko", "+++", "ko", "파일명", "built-in"},
        StartCase{"EnglishSystem", {"ja", "ko"}, "en_US", "en", "", "+++", "en", "Name", "en"},
        StartCase{"EnglishSystemAllFiles",
                  {"en", "ja", "ko"},
                  "en_GB",
                  "en",
                  "ko",
                  "+++",
                  "en",
                  "Name",
                  "en"},
        StartCase{
            "JapaneseSystem", {"ja", "ko"}, "ja_JP", "ja", "ko", "+++", "ja", "ファイル名", "ja"},
        StartCase{
            "OnlyKoreanOnJapaneseSystem", {"ko"}, "ja_JP", "en", "", "++-", "en", "Name", "en"},
        StartCase{"NoFile", {}, "ja_JP", "", "", "-+-", "en", "Name", "built-in"},
        // Any other code counts as English; a Korean file stands in for German.
        StartCase{"GermanFileAndSystem",
                  {"de=ko"},
                  "de_DE",
                  "de",
                  "ko",
                  "-+-",
                  "en",
                  "파일명",
                  "built-in"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(LanguageSwitch, ButtonsSwitchTextsPicturesHeadersAndDialogs) {
    ProgramFolder folder({"en", "ja", "ko"});
    QLocale::setDefault(QLocale("ko_KR"));
    Window window;
    window.categoryCounts[0] = 1;
    window.playlistEntries.append({1, "2015_01_02_10_00_00_ch0.avi", 3 * 1048576});
    window.setupTableColumns();

    struct Step {
        QPushButton* button;
        const char* code;
        const char* header;
        const char* adjustTitle;
        const char* selected;
    } steps[] = {
        {window.ui.jpnButton, "ja", "ファイル名", "画質調整", "ja"},
        {window.ui.engButton, "en", "Name", "Adjust Video Quality", "en"},
        {window.ui.korButton, "ko", "파일명", "화질 조정", "ko"},
    };
    for (const Step& s : steps) {
        window.press(s.button);
        SCOPED_TRACE(s.code);
        EXPECT_EQ(window.currentLanguage, QString(s.code));
        EXPECT_EQ(QLocale().name().left(2), QString(s.code));
        EXPECT_EQ(selectedButtons(window), QString(s.selected));
        EXPECT_EQ(introPictures(window), QString(s.code) == "ko" ? "built-in" : s.code);
        for (QTableWidget* table : {window.ui.allRec_tableWidget, window.ui.constantRec_tableWidget,
                                    window.ui.eventRec_tableWidget, window.ui.userRec_tableWidget})
            EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QString::fromUtf8(s.header));
        EXPECT_EQ(window.adjustPopup->windowTitle(), QString::fromUtf8(s.adjustTitle));
        // The language names stay in their own scripts.
        EXPECT_EQ(window.ui.jpnButton->text(), QString::fromUtf8("日本語"));
        EXPECT_EQ(window.ui.korButton->text(), QString::fromUtf8("한국어"));
    }

    // The button of the language in use only colours the buttons again.
    window.ui.korButton->setStyleSheet(language::buttonStyle(false));
    window.ui.allRec_tableWidget->horizontalHeaderItem(0)->setText("marker");
    window.press(window.ui.korButton);
    EXPECT_EQ(selectedButtons(window), QString("ko"));
    EXPECT_EQ(window.previousLanguage, QString("en"));
    EXPECT_EQ(window.ui.allRec_tableWidget->horizontalHeaderItem(0)->text(), QString("marker"));
}

// A switch keeps what the window shows of the recording: its name in the
// title and its time. The line that says to open a recording folder speaks
// the language and shows only until a folder is open.
TEST(LanguageSwitch, KeepsTheRecordingsTitleAndTimeAndTheOpeningHint) {
    ProgramFolder folder({"en", "ja", "ko"});
    QLocale::setDefault(QLocale("ko_KR"));
    Window window;
    const auto hints = [&] {
        QStringList shown;
        for (QWidget* area : {window.ui.main_widget, window.ui.sub_widget})
            for (QLabel* hint : area->findChildren<QLabel*>("introHint"))
                if (!hint->isHidden()) shown << hint->text();
        return shown;
    };
    const QString koreanHint = QString::fromUtf8("녹화 폴더를 열면 영상이 재생됩니다");
    EXPECT_EQ(hints(), QStringList({koreanHint, koreanHint}));
    window.press(window.ui.jpnButton);
    const QString japaneseHint = QString::fromUtf8("録画フォルダを開くと映像を再生します");
    EXPECT_EQ(hints(), QStringList({japaneseHint, japaneseHint}));
    EXPECT_EQ(window.windowTitle(), QString("Velmor Player"));

    QTemporaryDir card;
    ASSERT_TRUE(QDir().mkpath(card.path() + "/recording"));
    window.openRecordingFolder(card.path() + "/recording");
    EXPECT_EQ(hints(), QStringList());

    window.setWindowTitle("2015_03_02_10_00_00_ch0.avi");
    window.ui.timeLabel->setText("00:01:23");
    for (QPushButton* button : {window.ui.engButton, window.ui.korButton}) {
        window.press(button);
        SCOPED_TRACE(window.currentLanguage.toStdString());
        EXPECT_EQ(window.windowTitle(), QString("2015_03_02_10_00_00_ch0.avi"));
        EXPECT_EQ(window.ui.timeLabel->text(), QString("00:01:23"));
        EXPECT_EQ(hints(), QStringList());
    }
}

// A change of the system locale before any switch follows the new locale, even
// to a language without a file; after a switch the viewer keeps its language.
TEST(LanguageSwitch, LocaleChangeBeforeAnySwitch) {
    ProgramFolder folder({"ja", "ko"});
    QLocale::setDefault(QLocale("ko_KR"));
    Window window;

    QLocale::setDefault(QLocale("de_DE"));
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&window, &localeChange);
    deliverLanguageChange();
    EXPECT_EQ(window.currentLanguage, QString("de"));
    EXPECT_EQ(window.tr("Name"), QString("Name"));
    EXPECT_EQ(introPictures(window), QString("built-in"));
    EXPECT_EQ(selectedButtons(window), QString("ko"));

    window.press(window.ui.jpnButton);
    QCoreApplication::sendEvent(&window, &localeChange);
    EXPECT_EQ(window.currentLanguage, QString("ja"));
    EXPECT_EQ(window.tr("Name"), QString::fromUtf8("ファイル名"));
}

// Every picture with words of the language, on its target, in the state the
// tabs are in.
TEST(LanguagePictures, JapaneseOnEveryTarget) {
    ProgramFolder folder({"ja", "ko"});
    QLocale::setDefault(QLocale("ko_KR"));
    Window window;
    window.ui.playlist_widget->hide();
    window.ui.map_widget->show();
    window.displayedCategory = 2;
    window.press(window.ui.jpnButton);

    const QString ja = ":/Quarnix/Resources/japanese/";
    const auto same = [](const QIcon& icon, QIcon::Mode mode, QIcon::State state,
                         const QString& path) {
        const QImage expected(path);
        const QImage shown = icon.pixmap(expected.size(), mode, state).toImage();
        return !expected.isNull() && shown.convertToFormat(QImage::Format_RGB32) ==
                                         expected.convertToFormat(QImage::Format_RGB32);
    };
    const struct {
        const char* what;
        QIcon icon;
        QIcon::Mode mode;
        QIcon::State state;
        QString path;
    } cases[] = {
        {"capture off", window.ui.jpeg_pushButton->icon(), QIcon::Normal, QIcon::Off,
         ja + "btn_capture_off_ja.png"},
        {"capture selected", window.ui.jpeg_pushButton->icon(), QIcon::Selected, QIcon::On,
         ja + "btn_capture_on_ja.png"},
        {"adjust", window.ui.adjustVideoQuality->icon(), QIcon::Normal, QIcon::Off,
         ja + "btn_adjus_off_ja.png"},
        {"open active", window.ui.openButton->icon(), QIcon::Active, QIcon::On,
         ja + "btn_file_on_ja.png"},
        {"setting", window.ui.settingButton->icon(), QIcon::Selected, QIcon::On,
         ja + "btn_setting_on_ja.png"},
        {"help", window.ui.helpButton->icon(), QIcon::Normal, QIcon::Off,
         ja + "btn_info_off_ja.png"},
        // The map is on show: list tab off, map tab on, also when disabled.
        {"list tab", window.ui.playlist_Button->icon(), QIcon::Normal, QIcon::Off,
         ja + "tap_list_off_ja.jpg"},
        {"map tab", window.ui.maplist_Button->icon(), QIcon::Disabled, QIcon::Off,
         ja + "tap_map_on_ja.jpg"},
        {"all tab", window.ui.allList_Button->icon(), QIcon::Normal, QIcon::Off,
         ":/Quarnix/Resources/tap_all_off_jp.png"},
        {"always tab", window.ui.alwaysList_Button->icon(), QIcon::Normal, QIcon::Off,
         ja + "tap_always_off_ja.jpg"},
        {"event tab", window.ui.eventList_Button->icon(), QIcon::Normal, QIcon::Off,
         ja + "tap_event_on_ja.jpg"},
        {"user tab", window.ui.userList_Button->icon(), QIcon::Normal, QIcon::Off,
         ja + "tap_user_off_ja.jpg"},
        {"kept list on", window.listTabOnIcon, QIcon::Disabled, QIcon::Off,
         ja + "tap_list_on_ja.jpg"},
        {"kept all on", window.allTabOnIcon, QIcon::Normal, QIcon::Off,
         ":/Quarnix/Resources/tap_all_on_jp.png"},
    };
    for (const auto& c : cases) EXPECT_TRUE(same(c.icon, c.mode, c.state, c.path)) << c.what;
    EXPECT_EQ(window.ui.sub_widget->styleSheet(),
              QString("border-image: url(%1intro_rear_ja.jpg) 5 5 5 5 stretch;\n"
                      "border: 2px solid white;\n")
                  .arg(ja));

    // The tab slots then find the pictures of the language.
    window.playListButtonClicked();
    EXPECT_TRUE(same(window.ui.playlist_Button->icon(), QIcon::Normal, QIcon::Off,
                     ja + "tap_list_on_ja.jpg"));
    window.ui.allList_Button->click();
    EXPECT_TRUE(same(window.ui.allList_Button->icon(), QIcon::Normal, QIcon::Off,
                     ":/Quarnix/Resources/tap_all_on_jp.png"));
}

// The map panel's error picture is the language's from its creation on, and
// follows a switch made while the list is on show.
TEST(LanguagePictures, MapErrorPictureFollowsTheLanguage) {
    ProgramFolder folder({"en", "ja", "ko"});
    QLocale::setDefault(QLocale("en_US"));
    Window window;
    window.playerState = FFMPEG_PAUSED_STATE;
    window.mapListButtonClicked();
    ASSERT_NE(window.mapView, nullptr);
    const auto errorStyle = [&] { return window.mapView->ui.networkErrorlabel->styleSheet(); };
    EXPECT_EQ(errorStyle(),
              QString("border-image: url(:/Quarnix/Resources/english/list_bg2_en.jpg);"));

    window.playListButtonClicked();
    window.press(window.ui.jpnButton);
    EXPECT_EQ(errorStyle(),
              QString("border-image: url(:/Quarnix/Resources/japanese/list_bg2_ja.jpg);"));
    window.press(window.ui.korButton);
    EXPECT_EQ(errorStyle(),
              QString::fromUtf8("border-image: url(:/Quarnix/Resources/new이미지/list_bg2.jpg);"));
}

// Without a translation file the texts are the built-in English ones, and the
// map page is the English one (there is no page for "no language").
TEST(LanguagePictures, MapWithoutTranslationsIsEnglish) {
    ProgramFolder folder({});
    QLocale::setDefault(QLocale("ja_JP"));
    Window window;
    ASSERT_EQ(window.currentLanguage, QString());
    window.playerState = FFMPEG_PAUSED_STATE;
    window.mapListButtonClicked();
    ASSERT_NE(window.mapView, nullptr);
    window.mapView->webPageStart();
    QWebFrame* frame = window.mapView->ui.webView->page()->mainFrame();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frame->requestedUrl() == QUrl(map_viewer::pageFor("en")); }, 10000))
        << frame->requestedUrl().toString().toStdString();
    EXPECT_EQ(window.mapView->ui.networkErrorlabel->styleSheet(),
              QString::fromUtf8("border-image: url(:/Quarnix/Resources/new이미지/list_bg2.jpg);"));
}

// A switch retranslates the open settings dialog, whose controls write into the
// camera record at once: every combo keeps its item, the record keeps the
// card's values, and Save writes those values, not the first items.
TEST(LanguageSwitch, SettingsKeepTheirChoicesAndTheRecord) {
    ProgramFolder folder({"en", "ja", "ko"});
    QLocale::setDefault(QLocale("ko_KR"));
    Window window;
    QTemporaryDir card;
    window.mountedDrives = [&] { return QStringList{card.path()}; };
    window.driveProbe = [&](const QString& path) {
        platform::DriveInfo drive;
        drive.root = path;
        drive.pathIsRoot = true;
        drive.removable = true;
        return drive;
    };
    CameraConfig onCard = defaultRecord();
    onCard.audioEnable[0] = "0";
    onCard.bitRate[0] = "4096";
    onCard.recordTime = "180";
    onCard.useOsd = "0";
    onCard.osdColor = "5";
    onCard.sensitivity = "4";
    onCard.useGps = "1";
    onCard.eventBeep = "3";
    onCard.format = "2";
    onCard.beepRatio = "70";
    onCard.useMotionDet[0] = onCard.useMotionDet[1] = "0";
    onCard.countryCode = "100";
    ASSERT_TRUE(QDir(card.path()).mkdir("conf"));
    QFile file(card.path() + "/conf/bbox.cfg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CameraConfigFile::text(onCard, CameraConfigFile::Style::Default));
    file.close();

    ASSERT_EQ(messagesDuring(&window, [&] { window.ui.settingButton->click(); }), QStringList());
    Ui_setup_viewer_velmor2_dialog& form = *window.setupDlgUi;
    const QStringList record = fieldsOf(window.cameraConfig);
    QList<int> shown;
    for (QComboBox* combo : window.setupDlg->findChildren<QComboBox*>())
        shown << combo->currentIndex();
    EXPECT_EQ(form.recordtime_comboBox->currentIndex(), 2);

    const struct {
        QPushButton* button;
        const char* title;
        const char* recordTime;
    } switches[] = {
        {window.ui.jpnButton, "カメラ設定", "3分"},
        {window.ui.engButton, "Setup Viewer", "3 Min"},
        {window.ui.korButton, "카메라 설정", "3분"},
    };
    for (const auto& s : switches) {
        window.press(s.button);
        SCOPED_TRACE(s.title);
        EXPECT_EQ(window.setupDlg->windowTitle(), QString::fromUtf8(s.title));
        EXPECT_EQ(form.recordtime_comboBox->currentText(), QString::fromUtf8(s.recordTime));
        QList<int> now;
        for (QComboBox* combo : window.setupDlg->findChildren<QComboBox*>())
            now << combo->currentIndex();
        EXPECT_EQ(now, shown);
        EXPECT_EQ(fieldsOf(window.cameraConfig), record);
    }

    EXPECT_EQ(messagesDuring(&window, [&] { form.saveButton->click(); }).size(), 1);
    ASSERT_EQ(messagesDuring(&window, [&] { window.ui.settingButton->click(); }), QStringList());
    EXPECT_EQ(fieldsOf(window.cameraConfig), record);
}

// Japanese -> English -> Japanese: the help and copy dialogs follow, and the
// help form's version stands 2 pixels lower in Japanese only, where it was at
// the first Japanese display. The version value stands right after the last
// line of the form's text, a space apart, in that line's font; the lines and
// the link to the guide are in the language.
TEST(LanguageSwitch, HelpAndCopyDialogsAndTheVersionLabel) {
    ProgramFolder folder({"en", "ja", "ko"});
    QLocale::setDefault(QLocale("ja_JP"));
    Window window;
    Ui_helpDialog& help = *window.helpDlgUi;
    QLabel* version = help.version_text;
    version->setText("2.5");
    const int designY = 130;
    window.helpDlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.helpDlg));

    // The columns of white text in the version's rows, with one of the two
    // labels hidden.
    const auto inkColumns = [&](QLabel* hidden) {
        hidden->hide();
        const QImage shot = window.helpDlg->grab().toImage();
        hidden->show();
        QList<int> columns;
        for (int x = help.company_label->x(); x < shot.width(); ++x)
            for (int y = version->y(); y < version->y() + version->height(); ++y)
                if (qGray(shot.pixel(x, y)) > 160) {
                    columns << x;
                    break;
                }
        return columns;
    };

    const struct {
        QPushButton* button;
        int y;
        const char* about;
        const char* front;
        const char* copy;
        const char* firmware;
    } steps[] = {
        {nullptr, designY + 2, "バージョン情報", "前方", "コピー", "ファームウェア バージョン "},
        {window.ui.engButton, designY, "About", "Front", "Copy", "Firmware Ver. "},
        {window.ui.jpnButton, designY + 2, "バージョン情報", "前方", "コピー",
         "ファームウェア バージョン "},
        {window.ui.jpnButton, designY + 2, "バージョン情報", "前方", "コピー",
         "ファームウェア バージョン "},
        {window.ui.korButton, designY, "제품 정보", "전방", "복사", "펌웨어 버전 "},
    };
    for (const auto& s : steps) {
        if (s.button) window.press(s.button);
        SCOPED_TRACE(window.currentLanguage.toStdString());
        EXPECT_EQ(version->y(), s.y);
        EXPECT_EQ(version->size(), QSize(101, 14));
        EXPECT_EQ(version->text(), QString("2.5"));
        EXPECT_EQ(window.helpDlg->windowTitle(), QString::fromUtf8(s.about));
        EXPECT_EQ(window.copyDlgUi->front->text(), QString::fromUtf8(s.front));
        EXPECT_EQ(window.copyDlgUi->copyButton->text(), QString::fromUtf8(s.copy));

        QTextDocument lines;
        lines.setHtml(help.company_label->text());
        EXPECT_EQ(lines.lastBlock().text(), QString::fromUtf8(s.firmware));
        EXPECT_EQ(version->font().family(), QString::fromUtf8("굴림"));
        EXPECT_EQ(version->font().pointSize(), 10);
        const QList<int> line = inkColumns(version);
        const QList<int> value = inkColumns(help.company_label);
        ASSERT_FALSE(line.isEmpty());
        ASSERT_FALSE(value.isEmpty());
        EXPECT_GE(value.first() - line.last(), 3) << "the version runs into its line";
        EXPECT_LE(value.first() - line.last(), 12) << "the version stands apart from its line";

        // The guide beside the program is named, not shown as a file path.
        QTextDocument link;
        link.setHtml(help.hompage_label->text());
        EXPECT_FALSE(link.toPlainText().contains(".html")) << link.toPlainText().toStdString();
        EXPECT_TRUE(link.toPlainText().startsWith("Velmor Player "));
    }
}

// Takes note of every text the program looks up while it is installed; it
// answers none, so the other translators work as before.
class LookupRecorder : public QTranslator {
public:
    LookupRecorder() { QCoreApplication::installTranslator(this); }
    ~LookupRecorder() override { QCoreApplication::removeTranslator(this); }
    // The translator installed last is asked first: ahead of those installed
    // since, it sees the texts they answer too.
    void askFirst() {
        QCoreApplication::removeTranslator(this);
        QCoreApplication::installTranslator(this);
    }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override {
        if (context && source && *source) {
            QMutexLocker lock(&mutex);
            texts.insert({context, source, disambiguation ? disambiguation : ""});
        }
        return QString();
    }
    bool isEmpty() const override { return true; }

    // The program's own texts: Qt's classes (Q and a capital) bring theirs.
    QList<std::array<QByteArray, 3>> ownTexts() const {
        QMutexLocker lock(&mutex);
        QList<std::array<QByteArray, 3>> own;
        const QRegularExpression qtClass(QStringLiteral("^Q[A-Z]"));
        for (const auto& text : texts)
            if (!qtClass.match(QString::fromLatin1(text[0])).hasMatch()) own << text;
        return own;
    }

private:
    mutable QMutex mutex;
    mutable std::set<std::array<QByteArray, 3>> texts;
};

// A walk through what a user meets: the forms, every kind of pop-up, the
// backup copy's messages and progress window, the folder, snapshot and
// settings steps, the report page and its window, and the map panel.
void showEveryText(Window& window) {
    QTemporaryDir tmp;
    const QString file = tmp.filePath("A_ch0.avi");
    QFile(file).open(QIODevice::WriteOnly);
    QDir(tmp.path()).mkpath("occupied/A_ch0.avi");
    QDir(tmp.path()).mkpath("backup");

    for (int kind : {msg_popup::CriticalErrorMessage, msg_popup::InformationMessage,
                     msg_popup::QuestionMessage, msg_popup::WarningMessage}) {
        msg_popup popup(&window);
        EXPECT_EQ(messagesDuring(&window, [&] { popup.showMessage(kind, "text"); }).size(), 1);
    }

    CopyWatch watch;
    watch.answerFolderDialog = [](QFileDialog* dialog) { dialog->reject(); };
    BackupCopy copy(&window);
    copy.copyFileChecked(tmp.filePath("missing_ch0.avi"), tmp.path());
    copy.copyFileChecked(tmp.path(), tmp.path());
    copy.copyFileChecked(file, tmp.filePath("nowhere"));
    copy.copyDataFileChecked(file, tmp.filePath("nowhere/data"), tmp.filePath("nowhere"));
    copy.copyFileChecked(file, tmp.filePath("occupied"));
    EXPECT_TRUE(copy.copyFileChecked(file, tmp.filePath("backup")));
    EXPECT_EQ(watch.messages.size(), 5) << watch.messages.join('\n').toStdString();
    EXPECT_EQ(watch.progressLabels.size(), 1);

    window.selectedFilePath = file;
    window.ok_copy();
    window.playerState = FFMPEG_PAUSED_STATE;
    window.jpegInvert();

    window.mountedDrives = [] { return QStringList(); };
    EXPECT_EQ(messagesDuring(&window, [&] { window.ui.settingButton->click(); }).size(), 1);

    const QStringList data = window.collectReportData();
    EXPECT_TRUE(window.writeReportHtml(tmp.filePath("2015_3_7_9_5_3_3_ch0.jpeg"), data));
    EXPECT_EQ(messagesDuring(&window,
                             [&] {
                                 window.writeReportHtml(
                                     tmp.filePath("nowhere/2015_3_7_9_5_3_3_ch0.jpeg"), data);
                             })
                  .size(),
              1);
    report_viewer reportWindow(&window, Qt::WindowTitleHint, window.currentLanguage);
    window.mapListButtonClicked();
    EXPECT_NE(window.mapView, nullptr);
}

// Every text the program shows in Korean or Japanese has its translation in
// the catalogue the build places beside the program, however the code hands
// it to the translator.
TEST(ShownTexts, EveryTextHasItsTranslationInTheBuiltCatalogue) {
    for (const char* code : {"ko", "ja"}) {
        SCOPED_TRACE(code);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(builtTranslation(code)));
        LookupRecorder recorder;
        {
            ProgramFolder folder({"ja", "ko"});
            QLocale::setDefault(QLocale(QString(code) == "ko" ? "ko_KR" : "ja_JP"));
            Window window;
            ASSERT_EQ(window.currentLanguage, QString(code));
            recorder.askFirst();
            deliverLanguageChange();
            showEveryText(window);
        }
        const auto texts = recorder.ownTexts();
        EXPECT_GT(texts.size(), 40);
        for (const auto& text : texts)
            EXPECT_FALSE(catalogue.translate(text[0], text[1], text[2]).isEmpty())
                << "no translation in " << text[0].constData() << " for \"" << text[1].constData()
                << "\"";
    }
}

}  // namespace
