// Widget tests run on the offscreen platform with a private home and runtime
// folder, so the documents folder (and its temporary folder "korv") and the
// instance lock are the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "PrivateSession.h"
#include "shell/Velmor_MediaPlayer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    // No translation file lies beside the program unless a test puts one
    // there: windows show their built-in texts whatever the machine's locale.
    Velmor_MediaPlayer::programFolderProbe = [folder = home.path()] { return folder; };
    return RUN_ALL_TESTS();
}
