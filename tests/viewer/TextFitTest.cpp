// The texts of the main window show whole at the four window sizes of the
// layout tables, with the fonts that stand in for the form's families.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "shell/Velmor_MediaPlayer.h"

namespace {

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

}  // namespace
