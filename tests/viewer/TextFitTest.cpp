// The texts of the main window show whole at the four window sizes of the
// layout tables, with the fonts that stand in for the form's families.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <string>

#include "shell/Velmor_MediaPlayer.h"

namespace {

// Pixels a button's text keeps from both ends of the button.
constexpr int buttonRoom = 3;

// Whether a text shows whole in a widget: the space its own kind of widget
// gives the text, and the text's width in the widget's font (with the fonts
// that stand in for missing glyphs). A button's text keeps a little room at
// its ends (at the right end only where it is set to the left), so that it
// touches neither the button's edge nor what follows the button.
struct Fit {
    int needed = 0, available = 0;
    bool fits() const { return needed <= available; }
};

Fit fitOf(QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    Fit fit;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        fit.needed = metrics.horizontalAdvance(label->text());
        fit.available = label->contentsRect().width() - 2 * label->margin() - label->indent();
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        fit.needed = metrics.horizontalAdvance(button->text());
        // A text set to the left needs the room at its right end only.
        const bool left = button->styleSheet().contains("text-align: left");
        fit.available = contents.width() - (left ? 1 : 2) * buttonRoom;
    } else if (auto* edit = qobject_cast<QAbstractSpinBox*>(widget)) {
        const QLineEdit* line = edit->findChild<QLineEdit*>();
        fit.needed = QFontMetrics(line->font()).horizontalAdvance(edit->text());
        // QLineEdit keeps two pixels at each end.
        fit.available = line->contentsRect().width() - 4;
    }
    return fit;
}

TEST(TextFit, TimeAndLanguageTextsShowWholeAtTheFourSizes) {
    for (const QSize size :
         {QSize(1024, 576), QSize(1280, 720), QSize(1600, 900), QSize(1920, 1080)}) {
        Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.resize(size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(window.size(), size);

        const struct {
            QWidget* widget;
            QString text;
        } texts[] = {
            {window.ui.timeLabel, "00:00:00"},
            {window.ui.timeLabel, "23:59:58"},
            {window.ui.korButton, window.ui.korButton->text()},
            {window.ui.engButton, window.ui.engButton->text()},
            {window.ui.jpnButton, window.ui.jpnButton->text()},
        };
        // The language names leave room before the separator that follows,
        // and stand apart from the one before them.
        for (QPushButton* button :
             {window.ui.korButton, window.ui.engButton, window.ui.jpnButton}) {
            const Fit fit = fitOf(button);
            EXPECT_TRUE(fit.fits())
                << button->objectName().toStdString() << " at " << size.width() << "x"
                << size.height() << " needs " << fit.needed << " of " << fit.available << " px";
        }
        const struct {
            QFrame* separator;
            QPushButton* button;
        } pairs[] = {{window.ui.lang_separate_label, window.ui.engButton},
                     {window.ui.lang_separate_label_2, window.ui.jpnButton}};
        for (const auto& p : pairs) {
            QStyleOptionButton option;
            option.initFrom(p.button);
            option.text = p.button->text();
            const int textLeft = p.button->x() + p.button->style()
                                                     ->subElementRect(QStyle::SE_PushButtonContents,
                                                                      &option, p.button)
                                                     .left();
            EXPECT_GE(textLeft - (p.separator->geometry().right() + 1), buttonRoom)
                << p.button->objectName().toStdString() << " at " << size.width() << "x"
                << size.height();
        }
        for (const auto& t : texts) {
            const QFontMetrics metrics(t.widget->font());
            const QRect box = t.widget->contentsRect();
            const QString what = QString("%1 \"%2\" at %3x%4 in %5")
                                     .arg(t.widget->objectName(), t.text)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QFontInfo(t.widget->font()).family());
            EXPECT_LE(metrics.horizontalAdvance(t.text), box.width()) << what.toStdString();
            // The glyphs themselves, not the line with its leading.
            EXPECT_LE(metrics.tightBoundingRect(t.text).height(), box.height())
                << what.toStdString();
        }
    }
}

// The dialogs' texts show whole in the three languages, with the fonts that
// stand in for the forms' families.
TEST(TextFit, DialogTextsShowWholeInEveryLanguage) {
    const auto savedFolder = Velmor_MediaPlayer::programFolderProbe;
    // The translations the build placed beside the test programs.
    Velmor_MediaPlayer::programFolderProbe = [] { return QCoreApplication::applicationDirPath(); };
    for (const char* locale : {"ko_KR", "en_US", "ja_JP"}) {
        QLocale::setDefault(QLocale(locale));
        Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        ASSERT_EQ(window.currentLanguage, QString(locale).left(2));
        for (QDialog* dialog : {window.setupDlg, window.helpDlg, window.copyDlg}) {
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            for (QWidget* widget : dialog->findChildren<QWidget*>()) {
                const QVariant text = widget->property("text");
                if (!widget->isVisible() || text.toString().isEmpty() ||
                    Qt::mightBeRichText(text.toString()))
                    continue;
                const Fit fit = fitOf(widget);
                if (fit.needed == 0) continue;
                EXPECT_TRUE(fit.fits()) << locale << " " << widget->objectName().toStdString()
                                        << " \"" << text.toString().toStdString() << "\" needs "
                                        << fit.needed << " of " << fit.available << " px in "
                                        << QFontInfo(widget->font()).family().toStdString();
            }
            dialog->hide();
        }
    }
    QLocale::setDefault(QLocale::c());
    Velmor_MediaPlayer::programFolderProbe = savedFolder;
}

// The top bar's picture buttons as they show: the rows of their plates (the
// opaque part of the picture) in the window, and the height of their words
// (the rows of the words' white; for a Latin word its first capital only, so
// that descenders do not count).
struct ShownPicture {
    int top = 0, bottom = 0, wordHeight = 0;
};

ShownPicture shownPicture(QPushButton* button, bool latin) {
    const QImage picture =
        button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
    const int y0 = button->y() + (button->height() - picture.height()) / 2;
    ShownPicture shown;
    int first = -1, last = -1, wordTop = -1, wordBottom = -1;
    bool inWord = false, wordDone = false;
    for (int x = 0; x < picture.width() && !wordDone; ++x) {
        bool white = false;
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(x, y)) < 225 || qAlpha(picture.pixel(x, y)) < 255) continue;
            white = true;
            wordTop = wordTop < 0 ? y : qMin(wordTop, y);
            wordBottom = qMax(wordBottom, y);
        }
        if (white) inWord = true;
        wordDone = latin && inWord && !white;
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    shown.top = y0 + first;
    shown.bottom = y0 + last;
    shown.wordHeight = wordBottom - wordTop + 1;
    return shown;
}

// The top bar's buttons show their plates in one row at the four sizes, and
// their words at one size, in every language.
TEST(TextFit, TopBarPicturesLineUpWithWordsOfOneSize) {
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QPushButton* const buttons[] = {window.ui.openButton, window.ui.settingButton,
                                    window.ui.adjustVideoQuality, window.ui.jpeg_pushButton,
                                    window.ui.helpButton};
    for (const QSize size :
         {QSize(1024, 576), QSize(1280, 720), QSize(1600, 900), QSize(1920, 1080)}) {
        window.resize(size);
        ASSERT_EQ(window.size(), size);
        for (const char* code : {"ko", "en", "ja"}) {
            window.currentLanguage = code;
            window.applyLanguageImages();
            int lowestTop = INT_MAX, highestTop = INT_MIN;
            double lowestMiddle = 1e9, highestMiddle = -1e9;
            QList<int> words;
            for (QPushButton* button : buttons) {
                const ShownPicture shown = shownPicture(button, QString(code) == "en");
                lowestTop = qMin(lowestTop, shown.top);
                highestTop = qMax(highestTop, shown.top);
                const double middle = (shown.top + shown.bottom) / 2.0;
                lowestMiddle = qMin(lowestMiddle, middle);
                highestMiddle = qMax(highestMiddle, middle);
                // A Japanese word of katakana alone stands lower than one with kanji.
                if (!(QString(code) == "ja" && button == window.ui.jpeg_pushButton))
                    words << shown.wordHeight;
            }
            const std::string what =
                code + std::string(" at ") + std::to_string(size.width()) + "x";
            EXPECT_LE(highestTop - lowestTop, 1) << what;
            EXPECT_LE(highestMiddle - lowestMiddle, 2.0) << what;
            // The words as drawn, where the pictures show at their own size.
            if (size != QSize(1920, 1080)) continue;
            EXPECT_LE(*std::max_element(words.begin(), words.end()) -
                          *std::min_element(words.begin(), words.end()),
                      1)
                << what << " word heights " << words[0] << " " << words[1] << " " << words[2] << " "
                << words[3] << (words.size() > 4 ? " " + std::to_string(words[4]) : "");
        }
    }
}

}  // namespace
