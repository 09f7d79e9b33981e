// Backup copy tests: offscreen widgets with a private home folder, in a mount
// namespace of their own when the system allows one, so that the small file
// system of the disk-full test is seen by nobody else and ends with the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "MountNamespace.h"

bool privateMountNamespace = false;

int main(int argc, char** argv) {
    // Before any thread starts: a process with threads cannot leave its
    // mount namespace.
    privateMountNamespace = enterPrivateMountNamespace();

    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
