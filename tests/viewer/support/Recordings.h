#pragma once

// Recordings for tests that play through real engines, written by the fixture
// library: each frame carries its index, from `firstIndex` on, in a pattern a
// test reads back from the screen or a captured picture.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "FixtureWriter.h"

// Key frames only and the best quality unless told otherwise: listed front
// files must be over 1 MiB, and a seek lands exactly (with key frames far
// apart it lands slowly).
inline void writeRecordingIn(const QString& folder, const QString& name, int frames,
                             int firstIndex = 0, int width = 320, int height = 240, int gop = 1) {
    fixture::RecordingOptions o;
    o.path = (folder + "/" + name).toStdString();
    o.width = width;
    o.height = height;
    o.frames = frames;
    o.firstIndex = firstIndex;
    o.gop = gop;
    std::string error;
    ASSERT_TRUE(fixture::writeRecording(o, &error)) << error;
}
