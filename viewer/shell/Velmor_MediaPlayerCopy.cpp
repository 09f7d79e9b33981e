// The help and copy dialogs, and the backup copy of the selected recordings.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QUrl>

#include "BackupCopy.h"
#include "Velmor_MediaPlayer.h"

void Velmor_MediaPlayer::initHelpAndCopyDialogs() {
    helpDlg = new QDialog(this, Qt::Drawer);
    helpDlgUi = std::make_unique<Ui_helpDialog>();
    helpDlgUi->setupUi(helpDlg);
    helpDlg->setFixedSize(helpDlg->size());

    copyDlg = new QDialog(this, Qt::Drawer);
    copyDlgUi = std::make_unique<Ui_Copy_Setup_dialog>();
    copyDlgUi->setupUi(copyDlg);
    copyDlg->setFixedSize(copyDlg->size());

    connect(copyDlgUi->copyButton, SIGNAL(clicked()), this, SLOT(ok_copy()));
    connect(copyDlgUi->cancelButton, SIGNAL(clicked()), this, SLOT(cancel_copy()));
    connect(ui.fileCopy_Button, SIGNAL(clicked()), this, SLOT(fileCopyButtonClicked()));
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
