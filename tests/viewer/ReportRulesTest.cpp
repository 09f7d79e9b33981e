// Naming rules of snapshots and reports, and the report page built from fixed
// values against stored pages.
#include <gtest/gtest.h>

#include <QFile>

#include "ReportTestSupport.h"
#include "platform/EngineCommands.h"
#include "telemetry/ReportPage.h"
#include "telemetry/ReportRules.h"

namespace {

TEST(ReportRules, PictureNameFromRecordingAndFrame) {
    const struct {
        const char* recording;
        int frame;
        const char* name;
    } cases[] = {
        // 100 frames are 3333 ms: three seconds and three tenths.
        {"e_2015_03_07_09_05_00_ch0.mp4", 100, "2015_3_7_9_5_3_3.jpeg"},
        {"u_2015_03_07_09_05_00_ch0.avi", 0, "2015_3_7_9_5_0_0.jpeg"},
        // 90 frames are 2999.9997 ms, truncated.
        {"m_2015_03_07_09_05_00_ch0.avi", 90, "2015_3_7_9_5_2_9.jpeg"},
        // No prefix: the time stamp is the first six fields; 30 frames are
        // 999.9999 ms.
        {"2015_03_07_09_05_00_ch0.avi", 30, "2015_3_7_9_5_0_9.jpeg"},
        // Across midnight and the year's end.
        {"e_2015_12_31_23_59_59_ch0.avi", 45, "2016_1_1_0_0_0_4.jpeg"},
        // Wall-clock time: the hour that summer time skips here is no gap.
        {"2015_03_29_02_30_00_ch0.avi", 0, "2015_3_29_2_30_0_0.jpeg"},
        // The prefix counts only as written, and a name without a time stamp
        // proposes its own name.
        {"E_2015_03_07_09_05_00_ch0.avi", 0, "E_2015_03_07_09_05_00_ch0.jpeg"},
        {"clip_ch0.avi", 10, "clip_ch0.jpeg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::pictureName(c.recording, c.frame), QString(c.name)) << c.recording;
}

TEST(ReportRules, ChannelTagGoesBeforeThePictureExtension) {
    const struct {
        const char* chosen;
        const char* front;
        const char* rear;
    } cases[] = {
        {"/h/crash.jpeg", "/h/crash_ch0.jpeg", "/h/crash_ch1.jpeg"},
        {"/h/crash.jpg", "/h/crash_ch0.jpg", "/h/crash_ch1.jpg"},
        {"/h/crash.PNG", "/h/crash_ch0.PNG", "/h/crash_ch1.PNG"},
        {"/h/crash.bmp", "/h/crash_ch0.bmp", "/h/crash_ch1.bmp"},
        {"/h/crash", "/h/crash_ch0.jpeg", "/h/crash_ch1.jpeg"},
        // A dot that starts no picture extension, in the name or a folder.
        {"/h/my.accident", "/h/my.accident_ch0.jpeg", "/h/my.accident_ch1.jpeg"},
        {"/h/a.jpeg.d/crash", "/h/a.jpeg.d/crash_ch0.jpeg", "/h/a.jpeg.d/crash_ch1.jpeg"},
        {"/h/x.jpeg.jpeg", "/h/x.jpeg_ch0.jpeg", "/h/x.jpeg_ch1.jpeg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report::channelPicturePath(c.chosen, 0), QString(c.front)) << c.chosen;
        EXPECT_EQ(report::channelPicturePath(c.chosen, 1), QString(c.rear)) << c.chosen;
    }
    EXPECT_EQ(engine::capture("/h/a b.jpeg"), QString("capture \"/h/a b.jpeg\""));
}

TEST(ReportRules, CapturePathsTheEngineTakes) {
    using report::PathProblem;
    const QString folder = "/" + QString(120, 'f') + "/";  // 122 characters
    const QString fourBytes = QString::fromUcs4(U"\U0001F697");
    const struct {
        QString path;
        PathProblem problem;
    } cases[] = {
        {folder + "a.jpg", PathProblem::None},      // 127 characters
        {folder + "ab.jpg", PathProblem::TooLong},  // 128
        // 127 characters, but 505 bytes: the command would not fit 511.
        {"/" + fourBytes.repeated(126), PathProblem::TooLong},
        {"/" + fourBytes.repeated(117) + "_ch0.jpeg", PathProblem::None},
        {"/" + QString::fromUtf8("사고").repeated(60) + ".jpeg", PathProblem::None},
        {"crash_ch0.jpeg", PathProblem::Unusable},
        {"/h/a\"b_ch0.jpeg", PathProblem::Unusable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::capturePathProblem(c.path), c.problem) << c.path.toStdString();
}

TEST(ReportRules, ReportFilesAndAccidentDate) {
    const QString front = "/home/jpeg_ch0/korv/2015_3_7_9_5_3_3_ch0.jpeg";
    EXPECT_EQ(report::reportPagePath(front),
              QString("/home/jpeg_ch0/korv/2015_3_7_9_5_3_3_ch0.html"));
    EXPECT_EQ(report::rearPicturePath(front),
              QString("/home/jpeg_ch0/korv/2015_3_7_9_5_3_3_ch1.jpeg"));
    EXPECT_EQ(report::rearPicturePath("/k/A_CH0.jpeg"), QString("/k/A_CH1.jpeg"));
    // A recording without a time stamp names its pictures after itself.
    EXPECT_EQ(report::rearPicturePath("/k/clip_ch0_ch0.jpeg"), QString("/k/clip_ch0_ch1.jpeg"));
    EXPECT_EQ(report::reportPagePath("/k/jpeg_ch0_ch0.jpeg"), QString("/k/jpeg_ch0_ch0.html"));

    const struct {
        const char* path;
        const char* date;
    } dates[] = {
        {"2015_3_7_9_5_3_3_ch0.jpeg", "2015-03-07 09:05:03"},
        {"/my_dir_a_b_c_d/2016_12_31_23_59_58_1_ch0.jpeg", "2016-12-31 23:59:58"},
        {"", ""},
        {"/k/crash_ch0.jpeg", ""},
        {"/k/2015_13_7_9_5_3_3_ch0.jpeg", ""},
    };
    for (const auto& d : dates)
        EXPECT_EQ(report::accidentDateFromFileName(d.path), QString(d.date)) << d.path;

    EXPECT_EQ(report::reportFontFamily("ja"), QString("Meiryo UI"));
    EXPECT_EQ(report::reportFontFamily("ko"), QString::fromUtf8("굴림"));
    EXPECT_EQ(report::reportFontFamily("en"), QString::fromUtf8("굴림"));
    EXPECT_EQ(report::reportFontFamily("de"), QString("Arial"));
}

QString storedPage(const char* name) {
    QFile file(QString(REPORT_TEST_DATA) + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) return "missing " + file.fileName();
    return QString::fromUtf8(file.readAll());
}

// Fixed values, with text that must not be taken as markup or placeholders.
TEST(ReportPage, MatchesTheStoredPagesForBothEndings) {
    report::PageValues v;
    v.fontFamily = QString::fromUtf8("굴림");
    v.title = "Accident Report";
    v.carNumberLabel = "Car No.";
    v.driverLabel = "Driver <b>&amp;";
    v.accidentDateLabel = "Accident Date";
    v.accidentDate = "2015-03-07 09:05:03";
    v.reportDateLabel = "Report Date";
    v.reportDate = "2024-05-06 07:08:09";
    v.data = QStringList{"X axis",   "+0.0123",    "Y axis",    "-0.9876",     "Z axis", "%2 %13",
                         "Latitude", "+37.274874", "Longitude", "+127.080403", "Speed",  "61"};
    v.frontPicture = "2015_3_7_9_5_3_3 a_ch0.jpeg";
    v.rearPicture = "2015_3_7_9_5_3_3 a_ch1.jpeg";
    EXPECT_EQ(report::buildPage(v), storedPage("report_page_both.html"));

    // Without a rear picture, and without a usable position for the map.
    v.rearPicture.clear();
    v.data[7] = "\"); alert(1); (\"";
    v.data[9] = "";
    EXPECT_EQ(report::buildPage(v), storedPage("report_page_front.html"));
}

// The map script of the report gets the position only when it is a place on
// the earth; anything else leaves the map out instead of sending the map's
// script off with it.
TEST(ReportPage, OnlyAPlaceOnTheEarthReachesTheMapScript) {
    const struct {
        const char* latitude;
        const char* longitude;
        bool shown;
    } cases[] = {
        {"+37.274874", "+127.080403", true},
        {"-90.000000", "+180.000000", true},
        {"+37.500000", "+9999999442119689768320106496.000000", false},
        {"+90.000100", "+127.000000", false},
        {"+37.500000", "-180.500000", false},
        {"nan", "+127.000000", false},
        {"+37.500000", "inf", false},
    };
    for (const auto& c : cases) {
        report::PageValues v;
        v.data = QStringList{"X axis",   "",         "Y axis",    "",          "Z axis", "",
                             "Latitude", c.latitude, "Longitude", c.longitude, "Speed",  ""};
        const QString page = report::buildPage(v);
        const QString latitude = c.shown ? c.latitude : "";
        const QString longitude = c.shown ? c.longitude : "";
        EXPECT_TRUE(page.contains("var latitude = parseFloat(\"" + latitude + "\");"))
            << c.latitude;
        EXPECT_TRUE(page.contains("var longitude = parseFloat(\"" + longitude + "\");"))
            << c.longitude;
    }
}

}  // namespace
