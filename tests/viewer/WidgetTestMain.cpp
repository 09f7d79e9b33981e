// Widget tests run on the offscreen platform with a private home and runtime
// folder, so the documents folder (and its temporary folder "korv") and the
// instance lock are the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "PrivateSession.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    usePrivateSession(home.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
