// The translation files: complete for every text of the sources, loadable
// beside the program (with Qt's own), and the rules that name languages and
// their pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QXmlStreamReader>

#include "shell/LanguageRules.h"
#include "shell/ViewerResources.h"

namespace {

// One translation entry read from a .ts file; type is the translation element's "type" attribute,
// and the tests count a message as finished only when that attribute is empty.
struct Message {
    QString context, source, translation, type;
};

// Walks the XML once: each <name> start element sets the context for the messages after it, each
// <message> starts a fresh record with that context, <source> fills its text, and <translation>
// completes the record and appends it. A message without a <translation> element is never listed.
// A file that cannot be opened gives an empty list without any failed expectation.
QList<Message> readTs(const QString& path) {
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value("type").toString();
            // IncludeChildElements makes a translation with child elements, such as numerus forms,
            // give their text together instead of stopping with an error; the trimming lets a
            // blank-only translation count as empty.
            message.translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            messages.append(message);
        }
    }
    // A parse error fails the test but still returns what was read up to it.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The translation files brought up to date with the sources, as the
// update_translations target does, in a scratch copy.
class UpdatedTranslations : public ::testing::Test {
protected:
    // Runs once for the suite. It copies the ko, en and ja files into a scratch folder so that the
    // files in the source tree stay unchanged, then runs lupdate over the viewer sources into the
    // copies. -no-obsolete drops texts no longer in the sources, so the copies hold exactly the
    // current texts. A failed copy is not checked here and shows up later as a failed run or an
    // empty list.
    static void SetUpTestSuite() {
        scratch = new QTemporaryDir;
        QStringList tsFiles;
        for (const char* code : {"ko", "en", "ja"}) {
            const QString name = QStringLiteral("velmor_mediaplayer_%1.ts").arg(code);
            QFile::copy(QStringLiteral(TRANSLATION_DIR "/") + name, scratch->filePath(name));
            tsFiles << scratch->filePath(name);
        }
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(LUPDATE),
                      QStringList{"-silent", "-no-obsolete", "-locations", "none", "-extensions",
                                  "cpp,h,ui", QStringLiteral(VIEWER_SOURCE_DIR), "-ts"} +
                          tsFiles);
        // Waits at most 300000 ms (five minutes) for lupdate.
        lupdate.waitForFinished(300000);
        lupdateOutput = QString::fromLocal8Bit(lupdate.readAll());
        // A timeout, crash or non-zero exit leaves this false, and the first test stops on it,
        // printing lupdate's merged output.
        lupdateOk = lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0;
    }
    static void TearDownTestSuite() { delete scratch; }

    static QList<Message> messages(const char* code) {
        return readTs(scratch->filePath(QStringLiteral("velmor_mediaplayer_%1.ts").arg(code)));
    }

    static QTemporaryDir* scratch;
    static QString lupdateOutput;
    static bool lupdateOk;
};
QTemporaryDir* UpdatedTranslations::scratch = nullptr;
QString UpdatedTranslations::lupdateOutput;
bool UpdatedTranslations::lupdateOk = false;

TEST_F(UpdatedTranslations, EveryTextHasAFinishedTranslation) {
    ASSERT_TRUE(lupdateOk) << lupdateOutput.toStdString();
    for (const char* code : {"ko", "ja", "en"}) {
        const QList<Message> list = messages(code);
        // More than 20 messages per language guards against a copy or parse that silently gave
        // almost nothing.
        EXPECT_GT(list.size(), 20) << code;
        for (const Message& m : list) {
            EXPECT_TRUE(m.type.isEmpty() && !m.translation.isEmpty())
                << code << ": no finished translation (" << m.type.toStdString() << ") in "
                << m.context.toStdString() << " for \"" << m.source.toStdString()
                << "\"; run the update_translations target and translate it";
        }
    }
}

// A translation keeps the source's place markers and its kind of text (rich
// text stays rich text).
TEST_F(UpdatedTranslations, TranslationsKeepMarkersAndRichText) {
    // Matches markers such as %1, %12 and %L1. The sorted lists compare as multisets, so a
    // translation may reorder markers but must keep each one: "%1 of %2" against "%2 / %1" gives
    // ["%1", "%2"] on both sides.
    const QRegularExpression marker(QStringLiteral("%L?\\d+"));
    const auto markers = [&](const QString& text) {
        QStringList found;
        for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured();
        found.sort();
        return found;
    };
    for (const char* code : {"ko", "ja", "en"}) {
        for (const Message& m : messages(code)) {
            // Empty translations are left to EveryTextHasAFinishedTranslation, which reports them.
            if (m.translation.isEmpty()) continue;
            EXPECT_EQ(markers(m.translation), markers(m.source))
                << code << ": " << m.source.toStdString();
            EXPECT_EQ(Qt::mightBeRichText(m.translation), Qt::mightBeRichText(m.source))
                << code << ": " << m.source.toStdString();
        }
    }
}

// What the build places beside the viewer loads, Qt's catalogues with the
// module catalogues they are made of.
TEST(BuiltTranslations, LoadBesideTheProgram) {
    // Each case loads a catalogue from the program folder and translates one text; the en case
    // checks that English maps "Size" to itself.
    const struct {
        const char* file;
        const char* context;
        const char* source;
        const char* translated;
    } cases[] = {
        {"velmor_mediaplayer_ko.qm", "Velmor_MediaPlayer", "Size", "크기"},
        {"velmor_mediaplayer_ja.qm", "Velmor_MediaPlayer", "Size", "サイズ"},
        {"velmor_mediaplayer_en.qm", "Velmor_MediaPlayer", "Size", "Size"},
        {"qt_ko.qm", "QPlatformTheme", "Cancel", "취소"},
        {"qt_ja.qm", "QPlatformTheme", "Cancel", "キャンセル"},
    };
    for (const auto& c : cases) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QString::fromLatin1(c.file), QStringLiteral(PROGRAM_DIR)))
            << c.file;
        EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.translated))
            << c.file;
    }
}

// Expected rules: the language part of a locale name keeps its script ("zh_Hant_TW" gives
// "zh_Hant"), while "C" and an empty name give no code. For file names the code after the prefix
// is kept as written, with its case ("JA") and region ("pt_BR").
TEST(LanguageRules, CodesFromLocaleAndFileNames) {
    const struct {
        const char* in;
        const char* code;
    } locales[] = {
        {"ko_KR", "ko"}, {"ja_JP", "ja"}, {"C", ""}, {"", ""}, {"zh_Hant_TW", "zh_Hant"}};
    for (const auto& c : locales)
        EXPECT_EQ(language::codeOfLocaleName(c.in), QString(c.code)) << c.in;

    const struct {
        const char* in;
        const char* code;
    } files[] = {{"velmor_mediaplayer_ko.qm", "ko"},
                 {"velmor_mediaplayer_de.qm", "de"},
                 {"VELMOR_MEDIAPLAYER_JA.QM", "JA"},
                 {"velmor_mediaplayer_pt_BR.qm", "pt_BR"}};
    for (const auto& c : files)
        EXPECT_EQ(language::codeOfTranslationFile(c.in), QString(c.code)) << c.in;
}

// Every picture with words exists in the three languages under the names the
// switch asks for; other codes get the built-in ones.
TEST(LanguageRules, PicturesOfEveryLanguageExist) {
    // Called before any resource path is looked up.
    initViewerResources();
    const char* pictures[] = {
        "intro_front.jpg",     "intro_rear.jpg",     "btn_capture_off.png", "btn_capture_on.png",
        "btn_adjus_off.png",   "btn_adjus_on.png",   "btn_file_off.png",    "btn_file_on.png",
        "btn_setting_off.png", "btn_setting_on.png", "btn_info_off.png",    "btn_info_on.png",
        "tap_list_off.jpg",    "tap_list_on.jpg",    "tap_map_off.jpg",     "tap_map_on.jpg",
        "tap_all_off.png",     "tap_all_on.png",     "tap_always_off.jpg",  "tap_always_on.jpg",
        "tap_event_off.jpg",   "tap_event_on.jpg",   "tap_user_off.jpg",    "tap_user_on.jpg",
        "list_bg2.jpg"};
    // 25 pictures in five codes give 125 checks; "" and "de" stand for codes without pictures of
    // their own.
    for (const char* code : {"", "ko", "en", "ja", "de"})
        for (const char* picture : pictures) {
            const QString path = language::picturePath(picture, code);
            EXPECT_TRUE(QFile::exists(path)) << code << " " << path.toStdString();
        }

    // One example for each naming rule: English pictures lie under english/ with an _en suffix,
    // Japanese ones take a _jp suffix, Korean list_bg2 lies in a folder with a non-ASCII name
    // (hence fromUtf8), and German falls back to the built-in name.
    EXPECT_EQ(language::picturePath("btn_capture_off.png", "en"),
              QString(":/Quarnix/Resources/english/btn_capture_off_en.png"));
    EXPECT_EQ(language::picturePath("tap_all_on.png", "ja"),
              QString(":/Quarnix/Resources/tap_all_on_jp.png"));
    EXPECT_EQ(language::picturePath("list_bg2.jpg", "ko"),
              QString::fromUtf8(":/Quarnix/Resources/new이미지/list_bg2.jpg"));
    EXPECT_EQ(language::picturePath("tap_user_on.jpg", "de"),
              QString(":/Quarnix/Resources/tap_user_on.jpg"));
}

}  // namespace
