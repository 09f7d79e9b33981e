// Snapshot and accident report in the real viewer on the X server with two
// real engines. The front recording paints indices from 0, the rear one from
// 8000, so each captured picture tells which channel and frame it holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>

#include "CardTestSupport.h"
#include "FixtureImage.h"
#include "FixtureWriter.h"
#include "OnScreenViewer.h"
#include "ReportTestSupport.h"
#include "TelemetryTrack.h"
#include "shell/Velmor_MediaPlayer.h"
#include "shell/msg_popup.h"
#include "telemetry/gps_view.h"
#include "telemetry/gsensor_view.h"
#include "telemetry/report_viewer.h"

namespace {

constexpr int rearOffset = 8000;

QTemporaryDir* card = nullptr;

QString recordingFolder() { return card->path() + "/recording"; }

void writeRecording(const QString& name, int frames, int firstIndex) {
    writeRecordingIn(recordingFolder(), name, frames, firstIndex, 640, 360);
}

int frameIndexOf(const QString& picture) {
    return fixture::readFrameIndexFromFile(picture.toStdString());
}

class Report : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        card = new QTemporaryDir;
        QDir().mkpath(recordingFolder());
        writeRecording("e_2015_03_02_10_11_12_ch0.avi", 450, 0);
        // The front recording's telemetry, beside it.
        const std::string front =
            (recordingFolder() + "/e_2015_03_02_10_11_12_ch0.avi").toStdString();
        ASSERT_TRUE(fixture::writeKorv(fixture::korvPathFor(front, fixture::KorvPlace::Beside),
                                       fixture::demoDrive(15, 8)));
        writeRecording("e_2015_03_02_10_11_12_ch1.avi", 450, rearOffset);
    }
    static void TearDownTestSuite() {
        delete card;
        card = nullptr;
    }

    void SetUp() override { openViewerOnScreen(w, recordingFolder(), 1); }
    void TearDown() override { closeViewerOnScreen(w); }

    void playFirstRecording() {
        QTableWidget* table = w->ui.allRec_tableWidget;
        const QPoint at = table->visualItemRect(table->item(0, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->playerState == FFMPEG_PLAYING_STATE; }, 10000));
        // Past the start, with both channels running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->currentFrameIndex > 45; }, 10000));
    }

    Velmor_MediaPlayer* w = nullptr;
};

// What both channels show once the pictures stand still, with `over` (a
// dialog or window above them) moved aside first.
PicturesOnScreen stillPictures(Velmor_MediaPlayer& w, QWidget* over) {
    if (over) over->move(1200, 60);
    PicturesOnScreen last, now;
    (void)QTest::qWaitFor(
        [&] {
            QTest::qWait(150);
            now = picturesOnScreen(w);
            const bool same = now.front == last.front && now.rear == last.rear;
            last = now;
            return same && now.front >= 0 && now.rear >= 0;
        },
        20000);
    return now;
}

TEST_F(Report, SnapshotSavesTheShownPictureOfEachChannelAndResumes) {
    playFirstRecording();
    QTemporaryDir pictures;
    Popups popups(w);
    SaveDialogAnswer dialog(pictures.path() + "/crash");
    int position = -1;
    PicturesOnScreen atPress;
    dialog.onShown = [&] {
        atPress = stillPictures(*w, QApplication::activeModalWidget());
        position = w->currentFrameIndex;
    };
    QTest::mouseClick(w->ui.jpeg_pushButton, Qt::LeftButton);

    // The name proposed is the moment of the paused picture.
    EXPECT_TRUE(dialog.proposed.startsWith("2015_3_2_10_11_")) << dialog.proposed.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popups.shown.isEmpty(); }, 10000));
    EXPECT_EQ(popups.shown, QStringList{"Information: Save Complete!!!"});

    const int front = frameIndexOf(pictures.path() + "/crash_ch0.jpeg");
    const int rear = frameIndexOf(pictures.path() + "/crash_ch1.jpeg");
    ASSERT_GE(front, 0);
    ASSERT_GE(rear, rearOffset);
    // The picture on screen in each channel while the dialog asked, one
    // moment in both, the one whose position the viewer shows.
    EXPECT_EQ(front, atPress.front);
    EXPECT_EQ(rear, atPress.rear);
    EXPECT_EQ(rear - rearOffset, front);
    EXPECT_EQ(front, position);

    // Playback goes on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->currentFrameIndex > position + 15; }, 10000));
    EXPECT_EQ(w->playerState, FFMPEG_PLAYING_STATE);
}

TEST_F(Report, ReportOpensThePageWithBothPicturesAndPrintsIt) {
    playFirstRecording();
    Popups popups(w);
    QTest::mouseClick(w->ui.reportButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->reportView && w->reportView->isVisible(); }, 10000))
        << popups.shown.join('\n').toStdString();
    EXPECT_EQ(w->playerState, FFMPEG_PAUSED_STATE);
    EXPECT_TRUE(popups.shown.isEmpty());

    report_viewer* view = w->reportView;
    const QString korv =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/korv";
    const QString page = view->pagePath();
    EXPECT_TRUE(page.startsWith(korv + "/2015_3_2_10_11_")) << page.toStdString();
    const QString frontPicture = QString(page).replace(".html", ".jpeg");
    const QString rearPicture = QString(frontPicture).replace("_ch0.", "_ch1.");
    const int front = frameIndexOf(frontPicture);
    const int rear = frameIndexOf(rearPicture);
    ASSERT_GE(front, 0);
    // One moment in both channels: the pictures the paused engines show.
    EXPECT_EQ(rear - rearOffset, front);
    const PicturesOnScreen onScreen = stillPictures(*w, view);
    EXPECT_EQ(front, onScreen.front);
    EXPECT_EQ(rear, onScreen.rear);
    EXPECT_EQ(front, w->currentFrameIndex);
    // The values of the current second, as the panels show them.
    const QStringList gps = w->gpsView->currentGpsText().split(',');
    const QStringList gsensor = w->gsensorView->currentGSensorText().split(',');
    ASSERT_EQ(gps.size(), 3);
    ASSERT_FALSE(gps[0].isEmpty());
    const QString text = view->ui.webView->page()->mainFrame()->toPlainText();
    for (const QString& value :
         {QString("2015-03-02 10:11:"), gps[0], gps[1], gps[2], gsensor[0], gsensor[1], gsensor[2]})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " in\n" << text.toStdString();

    // The map's marker stands at the car's position.
    QWebFrame* frame = view->ui.webView->page()->mainFrame();
    EXPECT_NEAR(frame->evaluateJavaScript("marker.getLatLng().lat").toDouble(), gps[0].toDouble(),
                1e-6);
    EXPECT_NEAR(frame->evaluateJavaScript("marker.getLatLng().lng").toDouble(), gps[1].toDouble(),
                1e-6);

    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    report_viewer::setUpPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.path() + "/report.pdf");
    view->printTo(printer);
    const PrintedPdf pdf = readPdf(out.path() + "/report.pdf", 100);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.pageSize.contains("(A4)")) << pdf.pageSize.toStdString();
    EXPECT_TRUE(pdf.text.contains("Accident Report")) << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains("2015-03-02 10:11:")) << pdf.text.toStdString();
    EXPECT_TRUE(pdf.text.contains(gps[0])) << pdf.text.toStdString();
    // Both pictures are in the printout, each the captured frame.
    const QStringList images = printedImages(out.path() + "/report.pdf");
    QList<int> printedFrames;
    for (const QString& image : images) printedFrames << frameIndexOf(image);
    EXPECT_TRUE(printedFrames.contains(front)) << images.size();
    EXPECT_TRUE(printedFrames.contains(rear)) << images.size();
    // And the map at the car's position.
    expectMapDrawn(pdf.firstPage);
}

}  // namespace
