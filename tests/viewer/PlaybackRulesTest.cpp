/*
 * Checks the viewer's playback rules and the texts it sends to the engines, mostly as tables of
 * inputs and expected results looped through EXPECT_EQ, with a streamed label naming the failing
 * case. The rules covered are frame-to-time conversion and time labels, speed stepping, the filter
 * that drops stale position reports after a seek, and the frameless window's title band, drag
 * throttling, size toggle and keys. They also cover engine command and launch texts and the search
 * for the rear channel's recording beside a front one. Most tests need no window; the rear search
 * and display path tests build real folders in a QTemporaryDir, which removes them when it goes
 * out of scope.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/EngineCommands.h"
#include "shell/PlaybackRules.h"

using namespace playback;

namespace {

// Converts to std::string so EXPECT_EQ can compare and print the text without a QString printer.
std::string str(const QString& s) { return s.toStdString(); }

TEST(PlaybackPosition, FrameIndexToMillisecondsTruncates) {
    // Each whole second of frames lands one millisecond short: 30 frames give 999 ms and 1800 give
    // 59999, not 1000 and 60000, while frame 1 gives 33.
    const struct {
        qint64 frame;
        qint64 ms;
    } cases[] = {{0, 0}, {1, 33}, {30, 999}, {90, 2999}, {1800, 59999}, {108000, 3599999}};
    for (const auto& c : cases) EXPECT_EQ(positionMs(c.frame), c.ms) << "frame " << c.frame;
}

TEST(PlaybackPosition, LastFrameShowsTheWholeDuration) {
    // The last frame, 600 of 600, reports the full duration, the third argument 20033000 shown as
    // 20033 ms, instead of the frame time; one frame earlier follows the frame rule and gives
    // 19966.
    EXPECT_EQ(reportedPositionMs(600, 600, 20033000), 20033);
    EXPECT_EQ(reportedPositionMs(599, 600, 20033000), 19966);
}

TEST(PlaybackPosition, TimeLabel) {
    // Seconds are truncated, so 2999 ms shows 00:00:02; negative times show as zero, and hours do
    // not wrap, so 36000000 ms is 10:00:00.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {2999, "00:00:02"}, {59999, "00:00:59"},
                 {3723000, "01:02:03"}, {-33, "00:00:00"},  {36000000, "10:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(str(timeLabelText(c.ms)), c.text) << c.ms << " ms";
}

// The speed buttons step 1, 2, 4 and back; at either end, and while stepping
// one picture at a time (speed 0), the speed stays.
TEST(PlaySpeed, StepsOneLevelAndStopsAtTheEnds) {
    const struct {
        int speed;
        int faster;
        int slower;
    } cases[] = {{1, 2, 1}, {2, 4, 1}, {4, 4, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(fasterSpeed(c.speed), c.faster) << "speed " << c.speed;
        EXPECT_EQ(slowerSpeed(c.speed), c.slower) << "speed " << c.speed;
    }
}

TEST(PositionReportFilter, DropsReportsAwayFromTheSeekAtMostFiveTimes) {
    PositionReportFilter filter;
    EXPECT_TRUE(filter.accept(123456));  // nothing expected: every report counts

    // The accepted window is narrower than 500 ms on either side: 60500 and 59500 are dropped,
    // while 60499 and 59501 below are taken.
    filter.expect(60000);
    for (qint64 ms : {60500, 59500, 0, 90000, 60500}) EXPECT_FALSE(filter.accept(ms)) << ms;
    EXPECT_TRUE(filter.accept(0));  // the sixth is taken whatever its value
    // Taking a report ends the wait, so no position is expected any more and the drop budget is
    // back to five.
    EXPECT_EQ(filter.expectedPositionMs(), -1);
    EXPECT_EQ(filter.dropsLeft(), 5);

    // A report near the expected position clears the filter at once.
    filter.expect(60000);
    // A far report still costs one drop, but the next near one clears the filter, after which even
    // the far 10000 passes.
    EXPECT_FALSE(filter.accept(10000));
    EXPECT_TRUE(filter.accept(60499));
    EXPECT_TRUE(filter.accept(10000));
    filter.expect(60000);
    EXPECT_TRUE(filter.accept(59501));
}

TEST(PositionReportFilter, ASecondSeekDoesNotRenewTheDrops) {
    PositionReportFilter filter;
    filter.expect(1000);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(filter.accept(9000));
    // The second expect only moves the target; with three of the five drops spent, two more are
    // dropped and the third report is taken.
    filter.expect(5000);
    EXPECT_FALSE(filter.accept(9000));
    EXPECT_FALSE(filter.accept(9000));
    EXPECT_TRUE(filter.accept(9000));

    filter.expect(5000);
    filter.reset();  // a new recording
    EXPECT_TRUE(filter.accept(9000));
}

TEST(FramelessWindow, TitleBand) {
    // In these cases the band leaves out the top row and the left column, reaches the right edge,
    // and ends below 48 for a height of 576 and below 90 for 1080, one twelfth of the height.
    const struct {
        int x, y;
        QSize size;
        bool inside;
    } cases[] = {
        {10, 1, {1024, 576}, true},     {10, 47, {1024, 576}, true},  {10, 48, {1024, 576}, false},
        {10, 0, {1024, 576}, false},    {0, 10, {1024, 576}, false},  {1023, 10, {1024, 576}, true},
        {1024, 10, {1024, 576}, false}, {-5, 10, {1024, 576}, false}, {500, 89, {1920, 1080}, true},
        {500, 90, {1920, 1080}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isInTitleArea(c.x, c.y, c.size), c.inside)
            << c.x << "," << c.y << " in " << c.size.width() << "x" << c.size.height();
}

TEST(FramelessWindow, DragFollowsEveryThirdMove) {
    DragMoveCounter counter;
    std::vector<bool> moved;
    // Only every third mouse move returns true, so the window follows on moves 3 and 6 of 7.
    for (int i = 0; i < 7; ++i) moved.push_back(counter.step());
    EXPECT_EQ(moved, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST(FramelessWindow, SizeToggle) {
    using P = WindowPlacement;
    // From a small window, a work area 1920, 1600 or 1280 wide gets one 16:9 placement of that
    // width; other widths first get 1920x1080 with keepRatio, centred where it fits (2560x1400
    // gives 320,160), then the whole work area. Going small, 1024x576 is centred, (1920-1024)/2 =
    // 448 and (1040-576)/2 = 232, with a negative offset held at 0 as on 800x600.
    const struct {
        int height;
        QSize workArea;
        std::vector<P> placements;
    } cases[] = {
        // Small to large: the large size fits the work area's width.
        {576, {1920, 1040}, {{{0, 0, 1920, 1080}, false}}},
        {576, {1600, 860}, {{{0, 0, 1600, 900}, false}}},
        {576, {1280, 680}, {{{0, 0, 1280, 720}, false}}},
        // Other widths: the base size first, then the work area.
        {576, {1366, 728}, {{{0, 0, 1920, 1080}, true}, {{0, 0, 1366, 728}, false}}},
        {576, {2560, 1400}, {{{320, 160, 1920, 1080}, true}, {{0, 0, 2560, 1400}, false}}},
        // Large to small: centred, never at a negative position.
        {1080, {1920, 1040}, {{{448, 232, 1024, 576}, false}}},
        {728, {1366, 728}, {{{171, 76, 1024, 576}, false}}},
        {450, {800, 600}, {{{0, 12, 1024, 576}, false}}},
    };
    for (const auto& c : cases) {
        const auto got = sizeTogglePlacements(c.height, c.workArea);
        SCOPED_TRACE(testing::Message() << "height " << c.height << " on " << c.workArea.width()
                                        << "x" << c.workArea.height());
        ASSERT_EQ(got.size(), c.placements.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].geometry, c.placements[i].geometry) << "step " << i;
            EXPECT_EQ(got[i].keepRatio, c.placements[i].keepRatio) << "step " << i;
        }
    }
    // The direction comes from the current height: 576 grows, 1080 shrinks.
    EXPECT_TRUE(sizeToggleEnlarges(576));
    EXPECT_FALSE(sizeToggleEnlarges(1080));
}

TEST(FramelessWindow, Keys) {
    // Space and 0 toggle play only without modifiers, the keypad counting as one; bare Left and
    // Right are swallowed, and these keys with a modifier, like the other keys, pass on.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        KeyAction action;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, KeyAction::TogglePlay},
        {Qt::Key_0, Qt::NoModifier, KeyAction::TogglePlay},
        {Qt::Key_0, Qt::KeypadModifier, KeyAction::PassOn},
        {Qt::Key_Space, Qt::ControlModifier, KeyAction::PassOn},
        {Qt::Key_Left, Qt::NoModifier, KeyAction::Swallow},
        {Qt::Key_Right, Qt::NoModifier, KeyAction::Swallow},
        {Qt::Key_Right, Qt::ShiftModifier, KeyAction::PassOn},
        {Qt::Key_Up, Qt::NoModifier, KeyAction::PassOn},
        {Qt::Key_1, Qt::NoModifier, KeyAction::PassOn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyAction(c.key, c.modifiers), c.action)
            << "key " << std::hex << c.key << " modifiers " << int(c.modifiers);
}

TEST(FramelessWindow, MoveCommandPutsTheEngineOverItsArea) {
    const QRect window(100, 50, 1024, 576);
    const QRect area(10, 60, 500, 300);
    // The engine's position is the window's origin plus the area's, 100+10 and 50+60; the size is
    // sent only when the flag is set, else 0 0. A window partly off the screen gives negative
    // coordinates, -20+10 = -10.
    EXPECT_EQ(str(engine::move(window, area, false)), "move 110 110 0 0");
    EXPECT_EQ(str(engine::move(window, area, true)), "move 110 110 500 300");
    EXPECT_EQ(str(engine::move(QRect(-20, -5, 10, 10), area, false)), "move -10 55 0 0");
}

// The texts the engines parse; the moment, when given, follows a NUL.
TEST(EngineCommands, TextsAndDatagrams) {
    // The seek case uses 2^32 to show the time is not cut to 32 bits; the capture path, with a
    // space and non-ASCII bytes, goes in double quotes as UTF-8.
    const struct {
        QString command;
        const char* text;
    } cases[] = {
        {engine::pause(), "pause"},
        {engine::playNormal(), "playnormal"},
        {engine::speedUp(), "speedUp"},
        {engine::speedDown(), "speedDown"},
        {engine::preOneFrame(), "preOneFrame"},
        {engine::oneFrame(), "oneFrame"},
        {engine::show(), "show"},
        {engine::hide(), "hide"},
        {engine::mute(), "mute"},
        {engine::seek(4294967296LL), "seek 4294967296"},
        {engine::volume(78), "volume 78"},
        {engine::brightness(0), "brightness 0"},
        {engine::contrast(100), "contrast 100"},
        {engine::capture(QString::fromUtf8("/h/\xed\x95\x9c a.jpeg")),
         "capture \"/h/\xed\x95\x9c a.jpeg\""},
    };
    // Without a moment the datagram is the command's text alone, with no NUL appended.
    for (const auto& c : cases) EXPECT_EQ(engine::datagram(c.command), QByteArray(c.text));
    // The explicit length 9 keeps the embedded NUL: the five bytes of pause, the NUL, then the
    // three of the moment.
    EXPECT_EQ(engine::datagram(engine::pause(), "123"), QByteArray("pause\0"
                                                                   "123",
                                                                   9));
}

TEST(RearSearch, StampOfAFileName) {
    // The stamp is the six date and time fields, whatever prefix comes before them, whichever
    // channel follows, and whether tag and extension are in capitals.
    for (const char* name : {"e_2015_03_02_10_11_12_ch0.avi", "2015_03_02_10_11_12_ch0.avi",
                             "u_2015_03_02_10_11_12_ch1.mp4", "m_2015_03_02_10_11_12_CH0.AVI"})
        EXPECT_EQ(str(recordingStamp(name)), "2015_03_02_10_11_12") << name;
}

TEST(RearSearch, InAFolderListing) {
    const QString dir = "/media/navi/recording/event";
    // The rear is a ch1 video whose stamp lies within one second of the front's, compared as a
    // date and time, so a step over midnight or the year still counts as one second; other
    // extensions, names without a stamp and impossible dates never match.
    const struct {
        const char* what;
        const char* front;
        QStringList entries;
        const char* rear;  // file name, "" for none
    } cases[] = {
        {"same stamp",
         "e_2015_03_02_10_11_12_ch0.avi",
         {"e_2015_03_02_10_11_12_ch0.avi", "e_2015_03_02_10_11_12_ch1.avi",
          "e_2015_03_02_10_11_12_ch0.korv"},
         "e_2015_03_02_10_11_12_ch1.avi"},
        {"one second later wins by name order",
         "e_2015_03_02_10_11_12_ch0.avi",
         {"e_2015_03_02_10_11_13_ch1.avi", "e_2015_03_02_10_11_12_ch1.avi",
          "e_2015_03_02_10_11_12_ch0.avi"},
         "e_2015_03_02_10_11_13_ch1.avi"},
        {"one second earlier",
         "2015_03_02_10_11_12_ch0.mp4",
         {"2015_03_02_10_11_11_ch1.mp4", "2015_03_02_10_11_12_ch0.mp4"},
         "2015_03_02_10_11_11_ch1.mp4"},
        {"two seconds are too far",
         "2015_03_02_10_11_12_ch0.avi",
         {"2015_03_02_10_11_10_ch1.avi", "2015_03_02_10_11_14_ch1.avi"},
         ""},
        {"telemetry and index files are never the rear",
         "2015_03_02_10_11_12_ch0.avi",
         {"2015_03_02_10_11_12_ch1.korv", "2015_03_02_10_11_12_ch1.avi_idx"},
         ""},
        {"tag in capitals",
         "2015_03_02_10_11_12_CH0.AVI",
         {"2015_03_02_10_11_12_CH1.AVI"},
         "2015_03_02_10_11_12_CH1.AVI"},
        {"across midnight and the year",
         "2015_12_31_23_59_59_ch0.avi",
         {"2016_01_01_00_00_00_ch1.avi"},
         "2016_01_01_00_00_00_ch1.avi"},
        {"across the daylight-saving change",
         "2015_03_29_01_59_59_ch0.avi",
         {"2015_03_29_02_00_00_ch1.avi"},
         "2015_03_29_02_00_00_ch1.avi"},
        {"a name without a valid stamp finds nothing",
         "front_ch0.avi",
         {"front_ch1.avi", "2015_03_02_10_11_12_ch1.avi"},
         ""},
        {"an impossible date finds nothing",
         "2015_02_30_10_11_12_ch0.avi",
         {"2015_02_30_10_11_12_ch1.avi"},
         ""},
    };
    for (const auto& c : cases) {
        // An empty rear means no match, expected as an empty path rather than the folder with a
        // trailing slash.
        const QString expected = *c.rear ? dir + "/" + c.rear : QString();
        EXPECT_EQ(str(rearRecordingIn(dir + "/" + c.front, c.entries)), str(expected)) << c.what;
    }
}

TEST(RearSearch, TakesFilesOfTheFrontFolderOnly) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dir = tmp.path() + "/recording/user";
    // A folder named like a rear recording one second later must be passed over as not a file.
    ASSERT_TRUE(QDir().mkpath(dir + "/u_2015_03_02_10_11_13_ch1.avi"));  // a folder
    // Opening for writing creates each empty file, and the QFile closes it on leaving scope; the
    // dot-prefixed one is passed over, leaving the file one second earlier as the match.
    for (const char* name : {"u_2015_03_02_10_11_12_ch0.avi", "u_2015_03_02_10_11_11_ch1.avi",
                             ".u_2015_03_02_10_11_12_ch1.avi"}) {
        QFile file(dir + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(str(findRearRecording(dir + "/u_2015_03_02_10_11_12_ch0.avi")),
              str(dir + "/u_2015_03_02_10_11_11_ch1.avi"));
}

TEST(EngineLaunch, ArgumentsKeepThePathWhole) {
    const QRect window(100, 50, 1024, 576);
    const QRect area(6, 62, 640, 360);
    const QString path = "/home/a user/My \"Docs\"/korv/disp0.avi";
    // The engine's position is window plus area, 100+6 and 50+62, and the path stays one argument
    // despite its spaces and quotes; -vol and its value come last, only when a volume is given.
    EXPECT_EQ(engineArguments(window, area, path, 123456789012LL, 40),
              (QStringList{"-seektime", "0", "-x", "106", "-y", "112", "-width", "640", "-height",
                           "360", "-filename", path, "-wid", "123456789012", "-held", "-awaitfile",
                           "-vol", "40"}));
    EXPECT_EQ(engineArguments(window, area, path, 77, std::nullopt),
              (QStringList{"-seektime", "0", "-x", "106", "-y", "112", "-width", "640", "-height",
                           "360", "-filename", path, "-wid", "77", "-held", "-awaitfile"}));
    // The engine program is expected in the application's own folder.
    EXPECT_EQ(str(engineProgram()),
              str(QCoreApplication::applicationDirPath() + "/KV_MediaPlayer"));
}

TEST(EngineLaunch, DisplayPathsFollowTheFrontCopy) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/gravity/korv";
    ASSERT_TRUE(QDir().mkpath(folder));

    // With no copy in the folder both displays default to .mp4; once disp0.avi exists both switch
    // to .avi, so the sub path follows the main one.
    DisplayPaths paths = engineDisplayPaths(folder);
    EXPECT_EQ(str(paths.main), str(folder + "/disp0.mp4"));
    EXPECT_EQ(str(paths.sub), str(folder + "/disp1.mp4"));

    QFile copy(folder + "/disp0.avi");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    paths = engineDisplayPaths(folder);
    EXPECT_EQ(str(paths.main), str(folder + "/disp0.avi"));
    EXPECT_EQ(str(paths.sub), str(folder + "/disp1.avi"));
}

}  // namespace
