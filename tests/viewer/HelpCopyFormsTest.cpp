/*
 * Checks that the help ("About") and copy setup forms, as their generated setupUi builds them,
 * hold the expected widgets. Each test describes its widgets in a table of Expected rows, and
 * checkWidgets compares every row with the widget of that name. The help dialog test goes on to
 * check its background image, layout, stacking order, the rich text of its two labels, the link's
 * click and the OK button. The copy dialog test checks its frame, and that its buttons leave the
 * dialog open. initViewerResources runs before the help form is built, so that its background
 * image can load.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "shell/ViewerResources.h"
#include "ui_Copy_Setup_dialog.h"
#include "ui_helpDialog.h"

namespace {

// Both dialogs build their button style sheets from this text. The help dialog appends a 0px
// border, and the copy dialog puts a white background first and appends a 1px border. Style sheets
// are compared as exact strings, so any change in spacing or line breaks here fails the checks.
const char buttonGradient[] =
    "background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, stop:0 rgba(0, 0, 0, "
    "255), stop:1 rgba(255, 255, 255, 255));";

// One row per widget. An invalid geometry ({}) skips the geometry check, as for okButton, whose
// place its layout decides. An empty styleSheet means the widget has none, and an empty text means
// the text must be empty, which is not the same as nullptr.
struct Expected {
    const char* name;
    const char* className;
    const char* parent;
    QRect geometry;
    QString styleSheet;
    const char* text;    // nullptr: not checked here
    const char* family;  // nullptr: no font of its own
    int pointSize;
    bool bold;
};

// Widgets are found by object name anywhere under the dialog. If a name is missing, the ASSERT
// returns from this function, so the rows after it go unchecked.
void checkWidgets(QDialog& dialog, const std::vector<Expected>& widgets) {
    for (const Expected& e : widgets) {
        SCOPED_TRACE(e.name);
        auto* widget = dialog.findChild<QWidget*>(e.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), e.className);
        // Compares the direct parent only. okButton's parent is layoutWidget, not the dialog.
        EXPECT_EQ(widget->parentWidget()->objectName(), QString(e.parent));
        // A default QRect is invalid, which is what lets a row leave its geometry unchecked.
        if (e.geometry.isValid()) {
            EXPECT_EQ(widget->geometry(), e.geometry);
        }
        EXPECT_EQ(widget->styleSheet(), e.styleSheet);
        if (e.text) {
            // The text is read as a generic property, so one check covers QLabel, QPushButton and
            // QCheckBox alike.
            const QVariant text = widget->property("text");
            EXPECT_EQ(text.toString(), QString::fromUtf8(e.text));
        }
        // Family, size and boldness are checked only together, and only where a family is given.
        if (e.family) {
            EXPECT_EQ(widget->font().family(), QString(e.family));
            EXPECT_EQ(widget->font().pointSize(), e.pointSize);
            EXPECT_EQ(widget->font().bold(), e.bold);
        }
    }
}

TEST(HelpCopyForms, HelpDialog) {
    initViewerResources();
    QDialog dialog;
    Ui_helpDialog ui;
    ui.setupUi(&dialog);

    EXPECT_EQ(dialog.objectName(), QString("helpDialog"));
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_TRUE(dialog.autoFillBackground());
    EXPECT_TRUE(dialog.styleSheet().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QString("About"));

    const QString white = "color: rgb(255, 255, 255);";
    // back fills the whole 400x300 dialog and must have no text, since it only shows the image.
    // company_label's text is checked below as rich text, and version_text must start empty.
    checkWidgets(dialog,
                 {
                     {"back", "QLabel", "helpDialog", {0, 0, 400, 300}, "", "", nullptr, 0, false},
                     {"company_label",
                      "QLabel",
                      "helpDialog",
                      {30, 90, 271, 61},
                      white,
                      nullptr,
                      nullptr,
                      0,
                      false},
                     {"version_text",
                      "QLabel",
                      "helpDialog",
                      {120, 130, 101, 14},
                      white,
                      "",
                      nullptr,
                      0,
                      false},
                     {"hompage_label",
                      "QLabel",
                      "helpDialog",
                      {0, 150, 211, 31},
                      "color: rgb(254, 148, 0);",
                      nullptr,
                      nullptr,
                      0,
                      false},
                     {"layoutWidget",
                      "QWidget",
                      "helpDialog",
                      {30, 250, 101, 31},
                      "",
                      nullptr,
                      nullptr,
                      0,
                      false},
                     {"okButton",
                      "QPushButton",
                      "layoutWidget",
                      {},
                      QString(buttonGradient) + "\nborder: 0px;\ncolor: rgb(240, 240, 240);",
                      "OK",
                      "Arial",
                      10,
                      true},
                 });
    // The image is exactly the dialog's size, the same as back's geometry.
    EXPECT_EQ(ui.back->pixmap(Qt::ReturnByValue).size(), QSize(400, 300));
    EXPECT_EQ(ui.hboxLayout->spacing(), 6);
    EXPECT_EQ(ui.hboxLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(ui.hboxLayout->indexOf(ui.okButton), 0);

    // The background lies under the texts, the version over the version line.
    QStringList stacking;
    // Sibling widgets appear in children() in stacking order, so a widget listed later is painted
    // above the ones before it.
    for (QObject* child : dialog.children())
        if (child->isWidgetType()) stacking << child->objectName();
    EXPECT_EQ(stacking, QStringList({"back", "company_label", "hompage_label", "layoutWidget",
                                     "version_text"}));

    // Three lines: the maker, then the viewer's and the firmware's version,
    // the version value standing in version_text right after the last line.
    QTextDocument company;
    // toPlainText joins the HTML's blocks with '\n', so three parts means three lines. Of the
    // first line, only its length and trailing comma are checked.
    company.setHtml(ui.company_label->text());
    const QStringList lines = company.toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].size() > 1 && lines[0].endsWith(',')) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString("Velmor Player Ver. 1.3.7"));
    EXPECT_EQ(lines[2], QString("Firmware Ver. "));
    // The first fragment of the last line carries the format that the version line is drawn in.
    const QTextCharFormat versionLine = company.lastBlock().begin().fragment().charFormat();
    EXPECT_EQ(versionLine.fontPointSize(), 10);
    EXPECT_EQ(versionLine.fontFamily(), QString::fromUtf8("굴림"));

    // One centred link whose text is its own address, and which leads to a
    // page that is there.
    QTextDocument home;
    home.setHtml(ui.hompage_label->text());
    const QTextBlock block = home.firstBlock();
    EXPECT_EQ(home.blockCount(), 1);
    // The centred alignment also lets the click below, at the label's centre, land on the link.
    EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat link = block.begin().fragment().charFormat();
    ASSERT_TRUE(link.isAnchor());
    const QString target = link.anchorHref();
    EXPECT_EQ(block.text(), target);
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_EQ(link.foreground().color(), QColor("#fe9100"));
    // A relative address is a page beside the program.
    QUrl url(target);
    // The trailing "/" makes the program's folder the base, so a target such as "index.html"
    // resolves to that name inside the folder. A non-local URL is only checked to be valid.
    if (url.isRelative())
        url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/").resolved(url);
    ASSERT_TRUE(url.isValid()) << target.toStdString();
    if (url.isLocalFile()) {
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toString().toStdString();
    }

    // The window must be exposed before the simulated click can reach the label.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy clicked(ui.hompage_label, &QLabel::linkActivated);
    QTest::mouseClick(ui.hompage_label, Qt::LeftButton, Qt::NoModifier,
                      ui.hompage_label->rect().center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.value(0).value(0).toString(), target);

    // Clicking OK must hide the dialog with an Accepted result, so the form itself connects that
    // button to accept.
    ui.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// Unlike the help dialog, this form is built without initViewerResources.
TEST(HelpCopyForms, CopyDialog) {
    QDialog dialog;
    Ui_Copy_Setup_dialog ui;
    ui.setupUi(&dialog);

    EXPECT_EQ(dialog.objectName(), QString("Copy_Setup_dialog"));
    EXPECT_EQ(dialog.size(), QSize(359, 147));
    EXPECT_EQ(dialog.styleSheet(), QString("background-color: rgb(23, 23, 23);"));
    EXPECT_EQ(dialog.windowTitle(), QString("Copy Setup"));

    // The text that both buttons' style sheets must match exactly.
    const QString button = QString("background-color: rgb(255, 255, 255);\n") + buttonGradient +
                           "\nborder: 1px;\ncolor: rgb(240, 240, 240);";
    const QString white = "color: rgb(255, 255, 255);";
    const QString box = "background-color: rgb(255, 255, 255);";
    // Every row uses Meiryo UI at 8 points. The labels are bold and the check boxes are not. The
    // check boxes have empty texts; the labels beside them carry their names.
    checkWidgets(dialog, {
                             {"time_frame",
                              "QFrame",
                              "Copy_Setup_dialog",
                              {10, 10, 341, 81},
                              "background-color: rgb(40, 40, 40);",
                              nullptr,
                              "Meiryo UI",
                              8,
                              false},
                             {"Front_checkBox",
                              "QCheckBox",
                              "time_frame",
                              {50, 35, 13, 13},
                              box,
                              "",
                              "Meiryo UI",
                              8,
                              false},
                             {"front",
                              "QLabel",
                              "time_frame",
                              {70, 30, 41, 20},
                              white,
                              "Front",
                              "Meiryo UI",
                              8,
                              true},
                             {"Rear_checkBox",
                              "QCheckBox",
                              "time_frame",
                              {140, 35, 13, 13},
                              box,
                              "",
                              "Meiryo UI",
                              8,
                              false},
                             {"label_18",
                              "QLabel",
                              "time_frame",
                              {160, 30, 30, 20},
                              white,
                              "Rear",
                              "Meiryo UI",
                              8,
                              true},
                             {"GPS_checkBox",
                              "QCheckBox",
                              "time_frame",
                              {220, 35, 13, 13},
                              box,
                              "",
                              "Meiryo UI",
                              8,
                              false},
                             {"label_17",
                              "QLabel",
                              "time_frame",
                              {240, 30, 61, 20},
                              white,
                              "GPS Data",
                              "Meiryo UI",
                              8,
                              true},
                             {"copyButton",
                              "QPushButton",
                              "Copy_Setup_dialog",
                              {100, 110, 75, 23},
                              button,
                              "Copy",
                              "Meiryo UI",
                              8,
                              true},
                             {"cancelButton",
                              "QPushButton",
                              "Copy_Setup_dialog",
                              {190, 110, 75, 23},
                              button,
                              "Cancel",
                              "Meiryo UI",
                              8,
                              true},
                         });
    EXPECT_EQ(ui.time_frame->frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(ui.time_frame->frameShadow(), QFrame::Raised);

    // The form makes no connections of its own: its buttons do nothing until
    // the main window wires them.
    dialog.show();
    // After both clicks the dialog is still visible, so neither button is connected to accept or
    // reject.
    ui.copyButton->click();
    ui.cancelButton->click();
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
