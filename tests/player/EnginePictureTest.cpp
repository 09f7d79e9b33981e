// The picture a real engine process shows and captures: its colours as the
// recording states them, judged against ffmpeg's own conversion of the same
// frame, and a picture that fills its window at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "EngineHarness.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"
#include "TestDir.h"

extern "C" {
#include <libavutil/log.h>
}

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using harness::Engine;
using harness::ReportListener;

namespace {

const bool quietLog = [] {
    av_log_set_level(AV_LOG_ERROR);
    return true;
}();

TestDir* pictureDir = nullptr;

bool haveX11() { return getenv("DISPLAY") != nullptr; }

// The screen's pixels in a rectangle, empty when they cannot be read.
fixture::BgrImage screenPixels(int x, int y, int width, int height) {
    fixture::BgrImage image;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return image;
    XImage* grab =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (grab && grab->bits_per_pixel == 32) {
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(image.stride()) * height);
        for (int row = 0; row < height; ++row)
            for (int col = 0; col < width; ++col) {
                const auto* p = reinterpret_cast<const uint8_t*>(grab->data) +
                                row * grab->bytes_per_line + col * 4;
                std::copy(p, p + 3, image.pixels.begin() + row * image.stride() + col * 3);
            }
    }
    if (grab) XDestroyImage(grab);
    XCloseDisplay(display);
    return image;
}

int indexIn(const fixture::BgrImage& image) {
    if (image.empty()) return -1;
    return fixture::readFrameIndex(image.pixels.data(), image.width, image.height, image.stride(),
                                   fixture::PixelOrder::BGR24);
}

// Frame `index` of the recording as ffmpeg converts it to RGB at its own
// size, following the colour matrix and range the stream states.
fixture::BgrImage ffmpegFrame(const std::string& recording, int index) {
    const std::string out = pictureDir->file("reference_" + std::to_string(index) + ".png");
    std::remove(out.c_str());
    harness::run("ffmpeg -v error -nostdin -i '" + recording + "' -vf 'select=eq(n\\," +
                 std::to_string(index) + ")' -frames:v 1 -y '" + out + "' 2>&1");
    fixture::BgrImage image;
    fixture::loadImageBgr(out, image);
    return image;
}

// Peak signal-to-noise ratio of the luma of two pictures of one size, in dB.
double lumaPsnr(const fixture::BgrImage& a, const fixture::BgrImage& b) {
    if (a.empty() || a.width != b.width || a.height != b.height) return 0;
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            auto luma = [](const uint8_t* p) { return 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2]; };
            const double d = luma(a.at(x, y)) - luma(b.at(x, y));
            sum += d * d;
        }
    const double mse = sum / (double(a.width) * a.height);
    return mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99;
}

// Captures the picture shown into `path` and waits for the report.
bool capture(ReportListener& listener, const std::string& path) {
    std::remove(path.c_str());
    const size_t from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort,
                         protocol::command::kCaptureOpening + path + "\"");
    return listener.waitState(protocol::report::kMainCaptured, 10000, from) >= 0;
}

bool pause(ReportListener& listener) {
    const size_t from = listener.count();
    harness::sendCommand(protocol::kFrontCommandPort, protocol::command::kPause);
    return listener.waitState(protocol::report::kPaused, 10000, from) >= 0;
}

struct ColourCase {
    const char* name;
    fixture::ColourMatrix matrix;
    bool fullRange;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class EnginePictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pictureDir = new TestDir; }
    static void TearDownTestSuite() {
        delete pictureDir;
        pictureDir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(listener.ok()) << "report ports are taken"; }
    ReportListener listener;
};

class ShownColours : public EnginePictureTest, public ::testing::WithParamInterface<ColourCase> {};

// The engine's capture and its window show the frame as ffmpeg converts it,
// in the matrix and range the stream states; an untagged stream as BT.601.
TEST_P(ShownColours, CaptureAndScreenMatchFfmpegsConversionOfTheFrame) {
    const ColourCase& c = GetParam();
    if (!fixture::h264Available()) GTEST_SKIP() << "no libx264";
    const int width = 320, height = 180, x = 40, y = 40;
    harness::run("mkdir -p '" + pictureDir->file(c.name) + "'");
    fixture::RecordingOptions o;
    o.path = pictureDir->file(std::string(c.name) + "/disp0.mp4");
    o.codec = fixture::VideoCodec::H264;
    o.width = width;
    o.height = height;
    o.frames = 90;
    o.matrix = c.matrix;
    o.fullRange = c.fullRange;
    std::string error;
    ASSERT_TRUE(fixture::writeRecording(o, &error)) << error;

    Engine e(harness::enginePath(), harness::engineArgs(o.path, x, y, width, height));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 10; }, 20000), 10);
    ASSERT_TRUE(pause(listener));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const std::string shot = pictureDir->file(std::string(c.name) + "/shot.png");
    ASSERT_TRUE(capture(listener, shot));
    fixture::BgrImage captured;
    ASSERT_TRUE(fixture::loadImageBgr(shot, captured));
    const int index = indexIn(captured);
    ASSERT_GE(index, 10);
    const fixture::BgrImage reference = ffmpegFrame(o.path, index);
    ASSERT_FALSE(reference.empty()) << "no picture from the ffmpeg program (scripts/setup-deps "
                                       "installs it)";
    EXPECT_GE(lumaPsnr(captured, reference), 40.0) << "capture of frame " << index;

    if (haveX11()) {
        const fixture::BgrImage shown = screenPixels(x, y, width, height);
        ASSERT_EQ(indexIn(shown), index) << "the paused picture is the one captured";
        EXPECT_GE(lumaPsnr(shown, reference), 40.0) << "screen, frame " << index;
    }
}

const ColourCase colourCases[] = {
    {"Bt709", fixture::ColourMatrix::Bt709, false},
    {"Bt709FullRange", fixture::ColourMatrix::Bt709, true},
    {"Bt601FullRange", fixture::ColourMatrix::Bt601, true},
    {"Untagged", fixture::ColourMatrix::Untagged, false},
};
INSTANTIATE_TEST_SUITE_P(Tags, ShownColours, ::testing::ValuesIn(colourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first black pixel at the right or bottom edge of a picture, or at its
// left edge ("" when there is none). The recording's pictures have no black
// there but in the code band of their top quarter.
std::string blackEdge(const fixture::BgrImage& image) {
    if (image.empty()) return "no picture";
    auto black = [&](int x, int y) {
        const uint8_t* p = image.at(x, y);
        return std::max({p[0], p[1], p[2]}) < 32;
    };
    auto where = [](int x, int y) {
        return "black at " + std::to_string(x) + "," + std::to_string(y);
    };
    for (int y = image.height / 4 + 2; y < image.height; ++y)
        for (int x : {0, image.width - 1})
            if (black(x, y)) return where(x, y);
    for (int x = 0; x < image.width; ++x)
        if (black(x, image.height - 1)) return where(x, image.height - 1);
    return "";
}

// At window sizes that are no multiple of four, odd ones too, the picture
// covers the whole window, on screen and in a capture (which saves what is
// shown): while playing, after a move, and redrawn at a new size while
// paused.
TEST_F(EnginePictureTest, PictureFillsItsWindowAtAnySize) {
    harness::run("mkdir -p '" + pictureDir->file("size") + "'");
    fixture::RecordingOptions o;
    o.path = pictureDir->file("size/disp0.avi");
    o.width = 640;
    o.height = 360;
    o.frames = 1200;
    ASSERT_TRUE(fixture::writeRecording(o));
    const int x = 40, y = 40;
    Engine e(harness::enginePath(), harness::engineArgs(o.path, x, y, 333, 187));
    ASSERT_GE(listener.waitPosition([](int p) { return p >= 10; }, 20000), 10);

    // Captures until one has the size (the rebuild after a move takes a
    // moment), then the screen until it shows a whole picture.
    auto check = [&](int width, int height, const std::string& name) {
        SCOPED_TRACE(name);
        fixture::BgrImage captured;
        const auto end = harness::Clock::now() + std::chrono::seconds(10);
        do {
            ASSERT_TRUE(capture(listener, pictureDir->file("size/" + name + ".png")));
            ASSERT_TRUE(fixture::loadImageBgr(pictureDir->file("size/" + name + ".png"), captured));
        } while (captured.width != width && harness::Clock::now() < end);
        EXPECT_EQ(captured.width, width);
        EXPECT_EQ(captured.height, height);
        EXPECT_GE(indexIn(captured), 0);
        EXPECT_EQ(blackEdge(captured), "");
        if (!haveX11()) return;
        std::string edge;
        fixture::BgrImage shown;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            shown = screenPixels(x, y, width, height);
            edge = blackEdge(shown);
        } while ((!edge.empty() || indexIn(shown) < 0) && harness::Clock::now() < end);
        EXPECT_EQ(edge, "") << "on screen";
        EXPECT_GE(indexIn(shown), 0) << "on screen";
    };
    check(333, 187, "odd");
    harness::sendCommand(protocol::kFrontCommandPort, "move 40 40 322 182");
    check(322, 182, "moved");
    ASSERT_TRUE(pause(listener));
    harness::sendCommand(protocol::kFrontCommandPort, "move 40 40 301 171");
    check(301, 171, "paused");
}

}  // namespace
