#include "report_viewer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QStyle>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

#include "ReportRules.h"
#include "geometry/Scaling.h"
#include "map/MapNetworkManager.h"

namespace {

const char japanesePrintFamily[] = "M PLUS 1";

}  // namespace

report_viewer::report_viewer(QWidget* parent, Qt::WindowFlags flags, QString language)
    : QDialog(parent, flags), language(std::move(language)) {
    ui.setupUi(this);
    // A top-level window with a title bar and a close button only.
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    connect(ui.printButton, &QPushButton::clicked, this, &report_viewer::printButtonClicked);
    connect(ui.reloadButton, &QPushButton::clicked, this, &report_viewer::reloadButtonClicked);
}

report_viewer::~report_viewer() = default;

void report_viewer::loadReport(QString imagePath) {
    QWebSettings* settings = ui.webView->settings();
    settings->setAttribute(QWebSettings::PluginsEnabled, true);
    settings->setAttribute(QWebSettings::JavaEnabled, true);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, true);
    fitPageToView();
    // Nothing is cached, so a page written again shows its new content.
    QWebSettings::setObjectCacheCapacities(0, 0, 0);
    // The page declares no character set; it is written in UTF-8.
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // The page names the Windows family of its language, which the web view
    // takes only when it is installed, and then sans-serif. A printout names
    // each glyph by the lowest character the font draws with it; the CJK fonts
    // that sans-serif finds for Japanese draw the radicals with the glyphs of
    // their ideographs, so a Japanese printout would search and copy as
    // radicals. Its sans-serif is a Japanese font with radicals of their own.
    const QString japanese = QString::fromLatin1(japanesePrintFamily);
    if (language == QLatin1String("ja") && QFontDatabase().hasFamily(japanese))
        settings->setFontFamily(QWebSettings::SansSerifFont, japanese);

    reportPagePath = report::reportPagePath(imagePath);
    // The page's map asks the viewer's map service for its tiles.
    if (!mapService) mapService = new MapNetworkManager(this);
    ui.webView->page()->setNetworkAccessManager(mapService);

    QEventLoop loop;
    bool finished = false;
    const QMetaObject::Connection done =
        connect(ui.webView, &QWebView::loadFinished, &loop, [&](bool) {
            finished = true;
            loop.quit();
        });
    ui.webView->load(QUrl::fromLocalFile(reportPagePath));
    if (!finished) loop.exec();
    disconnect(done);
}

void report_viewer::reloadButtonClicked() {
    QWebSettings::setObjectCacheCapacities(0, 0, 0);
    fitPageToView();
    ui.webView->load(QUrl::fromLocalFile(reportPagePath));
}

// The page was made for a view of 620 x 960. On screen it is laid out as wide
// as the view shows beside its vertical scroll bar, and as high as that width
// gives in the page's proportions; the page's heights in percent then follow
// this height, not the view's, and are the same on every load. Printing lays
// the page out on A4 by its own rules.
void report_viewer::fitPageToView() {
    if (ui.webView->parentWidget() && ui.webView->parentWidget()->layout())
        ui.webView->parentWidget()->layout()->activate();
    const int scrollBar = ui.webView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = qMax(ui.webView->width() - scrollBar, 1);
    const int height = width * pageHeight / pageWidth;
    QWebPage* page = ui.webView->page();
    page->setPreferredContentsSize(QSize(width, height));
    if (!ui.webView->isVisible()) page->setViewportSize(QSize(width, height));
    const QString sheet =
        QStringLiteral("@media screen { html, body { height: %1px; } }").arg(height);
    ui.webView->settings()->setUserStyleSheetUrl(
        QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") +
             QString::fromLatin1(sheet.toUtf8().toBase64())));
}

void report_viewer::setUpPrinter(QPrinter& printer) {
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(18, 18, 0, 20), QPageLayout::Millimeter);
}

namespace {

// Tiles of the page's map still on their way (1 before its tiles are asked
// for); -1 when the page has no map.
const char pendingTilesScript[] =
    "(function () {"
    "  if (typeof map === 'undefined' || !map) return -1;"
    "  map.invalidateSize(false);"
    "  var tiles = document.querySelectorAll('#map_canvas .leaflet-tile');"
    "  if (tiles.length === 0) return 1;"
    "  return document.querySelectorAll("
    "      '#map_canvas .leaflet-tile:not(.leaflet-tile-loaded)').length;"
    "})()";

}  // namespace

void report_viewer::printTo(QPrinter& printer) {
    QWebPage* page = ui.webView->page();
    QWebFrame* frame = page->mainFrame();
    // The page is laid out on A4 when printed, larger than on screen. The map
    // is given that size first and a moment for the tiles that now show, so
    // that the printout has no empty band beside them.
    const QSize shown = page->preferredContentsSize();
    page->setPreferredContentsSize(QSize(qRound(210 / 25.4 * 96), qRound(297 / 25.4 * 96)));
    QElapsedTimer clock;
    clock.start();
    while (frame->evaluateJavaScript(QString::fromLatin1(pendingTilesScript)).toInt() > 0 &&
           clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    frame->print(&printer);
    page->setPreferredContentsSize(shown);
    frame->evaluateJavaScript(QString::fromLatin1(pendingTilesScript));
}

void report_viewer::printButtonClicked() {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintDialog dialog(&printer);
    if (dialog.exec() == QDialog::Accepted) printTo(printer);
}

void report_viewer::resizeEvent(QResizeEvent* event) {
    const QSize reference = event->oldSize().isEmpty() ? baseSize() : event->oldSize();
    if (!reference.isEmpty()) {
        ui.webView->setGeometry(
            geometry::scaledRect(ui.webView->geometry(), reference, event->size()));
        if (!reportPagePath.isEmpty()) fitPageToView();
        QFont font = ui.webView->font();
        if (font.pointSize() > 0) {
            const int points =
                geometry::scaledPointSize(font.pointSize(), reference, event->size());
            if (points > 0) {
                font.setPointSize(points);
                ui.webView->setFont(font);
            }
        }
    }
    QDialog::resizeEvent(event);
}
