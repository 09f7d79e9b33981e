// The report window: the page of a capture, reload from disk, the printout as
// a PDF read back with poppler's tools, and the resize arithmetic.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include "ReportTestSupport.h"
#include "geometry/Scaling.h"
#include "telemetry/ReportPage.h"
#include "telemetry/ReportRules.h"
#include "telemetry/report_viewer.h"

namespace {

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write");
    file.write(text.toUtf8());
}

QString shownText(report_viewer& viewer) {
    return viewer.ui.webView->page()->mainFrame()->toPlainText();
}

TEST(ReportViewer, FormAndWindow) {
    report_viewer viewer(nullptr, Qt::WindowTitleHint, "ko");
    EXPECT_EQ(viewer.size(), QSize(626, 658));
    EXPECT_EQ(viewer.baseSize(), QSize(626, 669));
    EXPECT_EQ(viewer.windowTitle(), QString("report_viewer"));
    EXPECT_EQ(viewer.ui.reloadButton->text(), QString("Reload"));
    EXPECT_EQ(viewer.ui.printButton->text(), QString("Print"));
    EXPECT_EQ(viewer.ui.webView->maximumSize(), QSize(600, 900));
    // A top-level window with a title bar and a close button only.
    EXPECT_EQ(viewer.windowType(), Qt::Window);
    EXPECT_TRUE(viewer.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(viewer.windowFlags() &
                 (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(viewer.isModal());
}

TEST(ReportViewer, LoadsThePageOfACaptureAndReloadsItFromDisk) {
    QTemporaryDir dir;
    const QString page = dir.path() + "/2015_3_7_9_5_3_3_ch0.html";
    // UTF-8 without a declared character set.
    writeText(page, QString::fromUtf8("<html><body>first 사고</body></html>"));

    report_viewer viewer(nullptr, Qt::WindowTitleHint, "ko");
    viewer.loadReport(dir.path() + "/2015_3_7_9_5_3_3_ch0.jpeg");
    EXPECT_EQ(viewer.pagePath(), page);
    // Loaded when loadReport returns.
    EXPECT_EQ(shownText(viewer), QString::fromUtf8("first 사고"));

    writeText(page, "<html><body>second</body></html>");
    QTest::mouseClick(viewer.ui.reloadButton, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownText(viewer) == "second"; }, 10000))
        << shownText(viewer).toStdString();
}

// A report page of both pictures with every value, in the given folder;
// returns the front capture's path.
QString writeFullReport(const QString& folder) {
    writePicture(folder + "/2015_3_7_9_5_3_3_ch0.jpeg", Qt::red, {1280, 720});
    writePicture(folder + "/2015_3_7_9_5_3_3_ch1.jpeg", Qt::blue, {1280, 720});
    report::PageValues v;
    v.fontFamily = QString::fromUtf8("굴림");
    v.title = QString::fromUtf8("사고 보고서");
    v.carNumberLabel = QString::fromUtf8("ドライバー");
    v.driverLabel = "Driver";
    v.accidentDateLabel = "Accident Date";
    v.accidentDate = "2015-03-07 09:05:03";
    v.reportDateLabel = "Report Date";
    v.reportDate = "2024-05-06 07:08:09";
    v.data = QStringList{"X axis",   "+0.0123",    "Y axis",    "-0.9876",     "Z axis", "+0.0040",
                         "Latitude", "+37.274874", "Longitude", "+127.080403", "Speed",  "61"};
    v.frontPicture = "2015_3_7_9_5_3_3_ch0.jpeg";
    v.rearPicture = "2015_3_7_9_5_3_3_ch1.jpeg";
    writeText(folder + "/2015_3_7_9_5_3_3_ch0.html", report::buildPage(v));
    return folder + "/2015_3_7_9_5_3_3_ch0.jpeg";
}

TEST(ReportViewer, PrintsTheReportOnOneA4Page) {
    QTemporaryDir dir;
    writeFullReport(dir.path());

    report_viewer viewer(nullptr, Qt::WindowTitleHint, "ko");
    viewer.loadReport(dir.path() + "/2015_3_7_9_5_3_3_ch0.jpeg");
    // The map drawn, then moved a little with its navigation control.
    QWebFrame* frame = viewer.ui.webView->page()->mainFrame();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return frame
                       ->evaluateJavaScript(
                           "document.querySelectorAll('.leaflet-tile-loaded').length")
                       .toInt() > 0;
        },
        10000));
    frame->evaluateJavaScript(
        "moved = false; map.once('moveend', function () { moved = true; });"
        "document.querySelector('.velmor-navigation a').click()");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return frame->evaluateJavaScript("moved").toBool(); }, 10000));
    QPrinter printer(QPrinter::HighResolution);
    report_viewer::setUpPrinter(printer);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(18, 18, 0, 20));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/report.pdf");
    viewer.printTo(printer);

    const PrintedPdf pdf = readPdf(dir.path() + "/report.pdf", 100);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.pageSize.contains("(A4)")) << pdf.pageSize.toStdString();
    for (const char* text : {"사고 보고서", "ドライバー", "Memo", "2015-03-07 09:05:03",
                             "2024-05-06 07:08:09", "+37.274874", "+127.080403", "-0.9876"})
        EXPECT_TRUE(pdf.text.contains(QString::fromUtf8(text))) << text << "\n"
                                                                << pdf.text.toStdString();
    // The report's font families are not installed here: the Korean and
    // Japanese labels come from an installed CJK font, not as empty boxes.
    EXPECT_TRUE(runTool("pdffonts", {dir.path() + "/report.pdf"}).contains("CJK"));
    ASSERT_FALSE(pdf.firstPage.isNull());
    // Both pictures are drawn, the front one larger.
    const int red = pixelsNear(pdf.firstPage, Qt::red);
    const int blue = pixelsNear(pdf.firstPage, Qt::blue);
    EXPECT_GT(blue, pdf.firstPage.width() * pdf.firstPage.height() / 50);
    EXPECT_GT(red, blue);
    expectMapDrawn(pdf.firstPage);
}

// Prints the report of the capture written in `folder`, in `language`, as
// the print button does, to folder/report.pdf.
void printReportToPdf(const QString& folder, const QString& language) {
    report_viewer viewer(nullptr, Qt::WindowTitleHint, language);
    viewer.loadReport(folder + "/2015_3_7_9_5_3_3_ch0.jpeg");
    QPrinter printer(QPrinter::HighResolution);
    report_viewer::setUpPrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + "/report.pdf");
    viewer.printTo(printer);
}

// Every language's report, with its own labels and font, prints on one A4
// page: the tables' taller lines in a CJK font leave the map and its credits
// on it.
TEST(ReportViewer, EachLanguagesReportPrintsOnOnePage) {
    const struct {
        const char* language;
        const char* labels[6];  // title, car, driver, accident date, report date, axis
    } cases[] = {
        {"ko", {"사고 보고서", "차량 번호", "운전자", "사고 일시", "작성 일시", "X축"}},
        {"en", {"Accident Report", "Car No.", "Driver", "Accident Date", "Report Date", "X axis"}},
        {"ja", {"事故報告書", "車両番号", "運転者", "事故日時", "作成日時", "X軸"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QTemporaryDir dir;
        writePicture(dir.path() + "/2015_3_7_9_5_3_3_ch0.jpeg", Qt::red, {1280, 720});
        writePicture(dir.path() + "/2015_3_7_9_5_3_3_ch1.jpeg", Qt::blue, {1280, 720});
        const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
        report::PageValues v;
        v.fontFamily = report::reportFontFamily(c.language);
        v.title = text(c.labels[0]);
        v.carNumberLabel = text(c.labels[1]);
        v.driverLabel = text(c.labels[2]);
        v.accidentDateLabel = text(c.labels[3]);
        v.accidentDate = "2015-03-07 09:05:03";
        v.reportDateLabel = text(c.labels[4]);
        v.reportDate = "2024-05-06 07:08:09";
        v.data = QStringList{
            text(c.labels[5]), "+0.0123", "Y",           "-0.9876", "Z", "+0.0040", "Lat",
            "+37.274874",      "Lon",     "+127.080403", "km/h",    "61"};
        v.frontPicture = "2015_3_7_9_5_3_3_ch0.jpeg";
        v.rearPicture = "2015_3_7_9_5_3_3_ch1.jpeg";
        writeText(dir.path() + "/2015_3_7_9_5_3_3_ch0.html", report::buildPage(v));

        printReportToPdf(dir.path(), c.language);

        const PrintedPdf pdf = readPdf(dir.path() + "/report.pdf", 100);
        EXPECT_EQ(pdf.pages, 1);
        // (Read back, the words of a line may lose their blanks.)
        const QString printed = QString(pdf.text).remove(' ');
        EXPECT_TRUE(printed.contains(text(c.labels[0]).remove(' '))) << pdf.text.toStdString();
        // The map's credits line, at its foot, is printed too.
        EXPECT_TRUE(printed.contains("GeoNames")) << pdf.text.toStdString();
    }
}

// On screen the page is as wide as the view, whatever the window's size, and
// Reload lays it out as the first load did.
TEST(ReportViewer, ThePageFitsTheViewAndKeepsItsLayoutOnReload) {
    QTemporaryDir dir;
    const QString capture = writeFullReport(dir.path());
    report_viewer viewer(nullptr, Qt::WindowTitleHint, "ko");
    viewer.loadReport(capture);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QWebFrame* frame = viewer.ui.webView->page()->mainFrame();
    // The boxes of the tables, pictures and map, as laid out.
    const QString reportBoxes = "table, img[src^='./'], #map_canvas";
    const auto layout = [&] {
        QStringList boxes;
        for (const QWebElement& e : frame->findAllElements(reportBoxes)) {
            const QRect r = e.geometry();
            boxes << QString("%1 %2,%3 %4x%5")
                         .arg(e.tagName())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
        }
        return boxes;
    };
    const auto fits = [&] {
        const int visible =
            viewer.ui.webView->width() - frame->scrollBarGeometry(Qt::Vertical).width();
        int right = 0;
        for (const QWebElement& e : frame->findAllElements(reportBoxes))
            right = qMax(right, e.geometry().right() + 1);
        EXPECT_EQ(frame->scrollBarMaximum(Qt::Horizontal), 0);
        EXPECT_LE(right, visible);
    };
    const QStringList first = layout();
    ASSERT_EQ(first.size(), 6);
    {
        SCOPED_TRACE("first load");
        fits();
    }

    QSignalSpy loaded(viewer.ui.webView, &QWebView::loadFinished);
    QTest::mouseClick(viewer.ui.reloadButton, Qt::LeftButton);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(layout(), first);

    viewer.resize(939, 987);
    QTest::qWait(200);
    SCOPED_TRACE("larger window");
    fits();
}

// A Japanese report prints text that searches and copies as written: the
// ideographs, not the radicals that share their drawings in some fonts.
TEST(ReportViewer, JapaneseTextOfThePrintoutReadsAsWritten) {
    QTemporaryDir dir;
    report::PageValues v;
    v.fontFamily = report::reportFontFamily("ja");
    v.title = QString::fromUtf8("事故報告書");
    v.carNumberLabel = QString::fromUtf8("車両番号");
    v.driverLabel = QString::fromUtf8("運転者");
    v.accidentDateLabel = QString::fromUtf8("事故日時");
    v.accidentDate = "2015-03-07 09:05:03";
    v.reportDateLabel = QString::fromUtf8("作成日時");
    v.reportDate = "2024-05-06 07:08:09";
    v.data =
        QString::fromUtf8("X軸,+0.0123,Y軸,-0.9876,Z軸,+0.0040,緯度,,経度,,速度,61").split(',');
    v.frontPicture = "2015_3_7_9_5_3_3_ch0.jpeg";
    writeText(dir.path() + "/2015_3_7_9_5_3_3_ch0.html", report::buildPage(v));

    printReportToPdf(dir.path(), "ja");

    const QString text = runTool("pdftotext", {dir.path() + "/report.pdf", "-"});
    for (const char* written : {"事故報告書", "車両番号", "運転者", "事故日時", "作成日時", "X軸",
                                "緯度", "経度", "速度"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(written))) << written << "\n"
                                                               << text.toStdString();
}

// Print offers the print dialog for an A4 portrait printer with the report's
// margins; a cancelled dialog prints nothing.
TEST(ReportViewer, PrintOffersThePrintDialog) {
    report_viewer viewer(nullptr, Qt::WindowTitleHint, "ko");
    viewer.show();
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        seen = true;
        QPrinter* printer = dialog->printer();
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
        EXPECT_EQ(printer->pageLayout().margins(QPageLayout::Millimeter), QMarginsF(18, 18, 0, 20));
        EXPECT_EQ(printer->resolution(), QPrinter(QPrinter::HighResolution).resolution());
        dialog->reject();
    });
    poll.start();
    QTest::mouseClick(viewer.ui.printButton, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

TEST(ReportViewer, ResizeScalesTheViewInProportion) {
    // Half as large again.
    EXPECT_EQ(geometry::scaledRect(QRect(10, 40, 600, 590), {626, 658}, {939, 987}),
              QRect(15, 60, 900, 885));
    EXPECT_EQ(geometry::scaledPointSize(10, {626, 658}, {939, 987}), 15);
    // The first resize is measured against the base size 626 x 669.
    EXPECT_EQ(geometry::scaledRect(QRect(10, 40, 600, 590), {626, 669}, {626, 658}),
              QRect(10, 40, 600, 581));
    EXPECT_EQ(geometry::scaledPointSize(9, {626, 669}, {626, 334}), 5);
}

}  // namespace
