#pragma once

// The viewer window on the X server with the recordings of a card folder,
// for tests that play through real engines (their main is ScreenTestMain).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>

#include "FrameIndexCode.h"
#include "Recordings.h"
#include "Wait.h"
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
    // Where a double click in the title band puts it back.
    w->setNormalPosition(100, 80);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->openRecordingFolder(folder);
    ASSERT_EQ(w->categoryPaths[0].size(), listed);
}

// Closes the viewer and waits until its window has left the X server: the
// next viewer would take a window still titled so for a running one.
inline void closeViewerOnScreen(Velmor_MediaPlayer*& w) {
    delete w;
    w = nullptr;
    (void)waitFor([] { return !platform::topLevelWindowExists("Velmor Player"); }, 5000);
}

// The indices painted in the front and rear video areas (-1 where no valid
// picture is shown), read from one grab of the screen: a few milliseconds,
// where a screenshot tool takes about a second on a busy machine.
struct PicturesOnScreen {
    int front = -1;
    int rear = -1;
};

inline PicturesOnScreen picturesOnScreen(Velmor_MediaPlayer& w) {
    const QRect front(w.ui.main_widget->mapToGlobal(QPoint(0, 0)), w.ui.main_widget->size());
    const QRect rear(w.ui.sub_widget->mapToGlobal(QPoint(0, 0)), w.ui.sub_widget->size());
    const QRect both = front.united(rear);
    // Window 0 is the root window: the engines' windows over the areas are in it.
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, both.x(), both.y(), both.width(), both.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    auto indexIn = [&](const QRect& area) {
        return fixture::readFrameIndex(
            shot.constBits(), shot.width(), shot.height(), shot.bytesPerLine(),
            fixture::PixelOrder::BGRA32,
            {area.x() - both.x(), area.y() - both.y(), area.width(), area.height()});
    };
    return {indexIn(front), indexIn(rear)};
}
