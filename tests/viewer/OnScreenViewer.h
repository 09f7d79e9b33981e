#pragma once

// The viewer window on the X server with the recordings of a card folder,
// for tests that play through real engines.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>

#include "platform/WindowSearch.h"
#include "shell/Velmor_MediaPlayer.h"

// Shows a viewer of 1024x576 at (100, 80), without a camera card, and opens
// the folder; fails unless it lists `listed` recordings. Skips the test
// without an X server. Meant for SetUp.
inline void openViewerOnScreen(Velmor_MediaPlayer*& w, const QString& folder, int listed) {
    if (qgetenv("DISPLAY").isEmpty()) GTEST_SKIP() << "needs an X server";
    w = new Velmor_MediaPlayer(nullptr, Qt::WindowFlags(), 2);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->driveProbe = [](const QString&) { return platform::DriveInfo{}; };
    w->move(100, 80);
    w->resize(1024, 576);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->openRecordingFolder(folder);
    ASSERT_EQ(w->categoryPaths[0].size(), listed);
}

// Closes the viewer and waits until its window has left the X server.
inline void closeViewerOnScreen(Velmor_MediaPlayer*& w) {
    delete w;
    w = nullptr;
    (void)QTest::qWaitFor([] { return !platform::topLevelWindowExists("Velmor Player"); }, 5000);
}
