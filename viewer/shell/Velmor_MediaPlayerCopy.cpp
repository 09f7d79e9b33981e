// The help and copy dialogs, and the backup copy of the selected recordings.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QtMath>

#include "BackupCopy.h"
#include "Velmor_MediaPlayer.h"

namespace {

// The help form's own words, which its rich text holds untranslated.
const char viewerVersionLine[] = QT_TRANSLATE_NOOP("helpDialog", "Velmor Player Ver. 1.3.7");
const char firmwareLine[] = QT_TRANSLATE_NOOP("helpDialog", "Firmware Ver. ");
// What the link shows when it leads to the guide beside the program.
const char guideName[] = QT_TRANSLATE_NOOP("helpDialog", "Velmor Player Guide");

const char formTextProperty[] = "velmorFormText";

// The rich text the form gave the label, kept before the first change.
QString formTextOf(QLabel* label) {
    const QVariant kept = label->property(formTextProperty);
    if (kept.isValid()) return kept.toString();
    label->setProperty(formTextProperty, label->text());
    return label->text();
}

// The rich text with a text between two tags replaced.
QString withText(QString html, const QString& from, const QString& to) {
    return html.replace(QLatin1Char('>') + from.toHtmlEscaped() + QLatin1Char('<'),
                        QLatin1Char('>') + to.toHtmlEscaped() + QLatin1Char('<'));
}

}  // namespace

void Velmor_MediaPlayer::initHelpAndCopyDialogs() {
    helpDlg = new QDialog(this, Qt::Drawer);
    helpDlgUi = std::make_unique<Ui_helpDialog>();
    helpDlgUi->setupUi(helpDlg);
    helpDlg->setFixedSize(helpDlg->size());
    applyHelpTexts();

    copyDlg = new QDialog(this, Qt::Drawer);
    copyDlgUi = std::make_unique<Ui_Copy_Setup_dialog>();
    copyDlgUi->setupUi(copyDlg);
    copyDlg->setFixedSize(copyDlg->size());

    connect(copyDlgUi->copyButton, &QAbstractButton::clicked, this, &Velmor_MediaPlayer::ok_copy);
    connect(copyDlgUi->cancelButton, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::cancel_copy);
    connect(ui.fileCopy_Button, &QAbstractButton::clicked, this,
            &Velmor_MediaPlayer::fileCopyButtonClicked);
}

// The help form's lines in the language, the version value right after the
// last of them in its font, and a link to the guide beside the program named
// as such rather than by its file's path.
void Velmor_MediaPlayer::applyHelpTexts() {
    QLabel* company = helpDlgUi->company_label;
    QString lines = formTextOf(company);
    for (const char* line : {viewerVersionLine, firmwareLine})
        lines =
            withText(lines, QLatin1String(line), QCoreApplication::translate("helpDialog", line));
    company->setText(lines);

    QTextDocument document;
    document.setHtml(lines);
    const QTextBlock last = document.lastBlock();
    const QFont lineFont = last.begin().fragment().charFormat().font();
    QLabel* version = helpDlgUi->version_text;
    version->setFont(lineFont);
    version->move(company->x() + qCeil(QFontMetricsF(lineFont).horizontalAdvance(last.text())),
                  version->y());

    QLabel* home = helpDlgUi->hompage_label;
    const QString link = formTextOf(home);
    document.setHtml(link);
    const QString target = document.firstBlock().begin().fragment().charFormat().anchorHref();
    home->setText(QUrl(target).isRelative()
                      ? withText(link, target, QCoreApplication::translate("helpDialog", guideName))
                      : link);
}

void Velmor_MediaPlayer::fileCopyButtonClicked() { copy_setup_open(); }

void Velmor_MediaPlayer::copy_setup_open() {
    copyDlg->show();
    copyDlg->raise();
    copyDlg->activateWindow();
    copyDlgUi->Front_checkBox->setChecked(copyFront);
    copyDlgUi->Rear_checkBox->setChecked(copyRear);
    copyDlgUi->GPS_checkBox->setChecked(copyGps);
}

void Velmor_MediaPlayer::cancel_copy() { copyDlg->close(); }

// Nothing happens before a row has been clicked. The outcome is not reported:
// failures have told their message already, success says nothing.
void Velmor_MediaPlayer::ok_copy() {
    copyFront = copyDlgUi->Front_checkBox->isChecked();
    copyRear = copyDlgUi->Rear_checkBox->isChecked();
    copyGps = copyDlgUi->GPS_checkBox->isChecked();
    copyDlg->close();
    if (selectedFilePath.isEmpty()) return;

    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Please select the backup directory"),
        lastBackupDir.isEmpty() ? QStringLiteral("/") : lastBackupDir,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty()) return;
    lastBackupDir = folder;
    copySelectedFiles(folder);
}

// The rows come in the order the selection holds them; each is looked up in
// the list of the table on show.
bool Velmor_MediaPlayer::copySelectedFiles(const QString& backupDir) {
    QStringList frontPaths;
    if (QTableWidget* table = categoryTable(displayedCategory)) {
        const QStringList& paths = categoryPaths[displayedCategory];
        for (const QModelIndex& index : table->selectionModel()->selectedRows(0)) {
            if (index.row() < paths.size()) frontPaths << paths.at(index.row());
        }
    }
    return BackupCopy(this).copyRecordings(frontPaths, backupDir, copyFront, copyRear, copyGps,
                                           channelCount);
}

// A relative address names a page shipped beside the program.
void Velmor_MediaPlayer::webLinkActivated(const QString& link) {
    QUrl url(link);
    if (url.isRelative())
        url = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QLatin1Char('/'))
                  .resolved(url);
    QDesktopServices::openUrl(url);
}
