/*
 * Checks the message and loading pop-ups through their real widgets, found by object name. Message
 * pop-ups are shown with showMessage, then read and dismissed by a key from a zero-delay timer;
 * the loading pop-up is shown and closed directly to check that closing is refused until
 * popupClose allows it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/loading_popup.h"
#include "shell/msg_popup.h"

namespace {

struct Shown {
    QString title;
    QString text;
};

// Shows a message and, once the pop-up runs, records what it shows and closes
// it with the given key.
Shown showAndClose(int kind, const QString& text, Qt::Key key) {
    Shown shown;
    msg_popup popup(nullptr);
    // The zero-delay timer fires only once events are processed, which happens while showMessage
    // runs, so it reads the pop-up as shown and its key press lets showMessage return.
    QTimer::singleShot(0, &popup, [&] {
        shown.title = popup.windowTitle();
        shown.text = popup.findChild<QLabel*>("text_label")->text();
        QTest::keyClick(&popup, key);
    });
    popup.showMessage(kind, text);
    return shown;
}

TEST(MessagePopup, TitleNamesTheKind) {
    // Kinds outside 0 to 3, such as 5 and -1, get an empty title, and the text keeps its line
    // break.
    const struct {
        int kind;
        const char* title;
    } cases[] = {{0, "Critical Error"},
                 {1, "Information"},
                 {2, "Question"},
                 {3, "Warning"},
                 {5, ""},
                 {-1, ""}};
    for (const auto& c : cases) {
        const Shown shown = showAndClose(c.kind, "first\nsecond", Qt::Key_Return);
        EXPECT_EQ(shown.title, QString(c.title)) << "kind " << c.kind;
        EXPECT_EQ(shown.text, QString("first\nsecond")) << "kind " << c.kind;
    }
}

TEST(MessagePopup, EscapeClosesItToo) {
    const Shown shown = showAndClose(3, "x", Qt::Key_Escape);
    EXPECT_EQ(shown.title, QString("Warning"));
}

TEST(MessagePopup, FixedDarkDialogWithOkButton) {
    msg_popup popup(nullptr);
    EXPECT_EQ(popup.minimumSize(), QSize(400, 153));
    EXPECT_EQ(popup.maximumSize(), QSize(400, 153));
    // Only the window type bits are compared, so other flags may be set too.
    EXPECT_EQ(popup.windowFlags() & Qt::WindowType_Mask, Qt::Drawer);
    auto* ok = popup.findChild<QPushButton*>("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QString("Ok"));
    EXPECT_EQ(popup.findChild<QLabel*>("text_label")->alignment(), Qt::AlignCenter);
}

TEST(LoadingPopup, RefusesClosingUntilAllowed) {
    loading_popup popup(nullptr);
    EXPECT_EQ(popup.minimumSize(), QSize(400, 151));
    EXPECT_EQ(popup.windowTitle(), QString("Information"));
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));

    // close() returns false and leaves the pop-up visible until popupClose() permits closing.
    EXPECT_FALSE(popup.close());
    EXPECT_TRUE(popup.isVisible());

    popup.popupClose();
    EXPECT_TRUE(popup.close());
    EXPECT_FALSE(popup.isVisible());
}

TEST(LoadingPopup, EscapeHidesItAnyTime) {
    loading_popup popup(nullptr);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    // Escape hides it even though popupClose() was never called.
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
}

}  // namespace
