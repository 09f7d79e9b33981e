#include "map_viewer.h"

#include <QCloseEvent>
#include <QNetworkReply>
#include <QResizeEvent>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include "TelemetryValues.h"
#include "geometry/Scaling.h"
#include "map/MapNetworkManager.h"
#include "map_thread.h"
#include "platform/EngineLink.h"
#include "platform/ViewerLogging.h"

namespace {

int counter = 0;

const char koreanErrorStyle[] =
    "border-image: url(:/Quarnix/Resources/new\xec\x9d\xb4\xeb\xaf\xb8\xec\xa7\x80/list_bg2.jpg);";
const char japaneseErrorStyle[] =
    "border-image: url(:/Quarnix/Resources/japanese/list_bg2_ja.jpg);";

}  // namespace

int map_viewer::geocodeCounter() { return counter; }

void map_viewer::setGeocodeCounter(int value) { counter = value; }

QString map_viewer::pageFor(const QString& language) {
    if (language == QLatin1String("ko")) return engine::resourceUrl(QStringLiteral("test.html"));
    if (language == QLatin1String("ja")) return engine::resourceUrl(QStringLiteral("test_ja.html"));
    if (language == QLatin1String("en")) return engine::resourceUrl(QStringLiteral("test_en.html"));
    return QString();
}

map_viewer::map_viewer(QWidget* parent, Qt::WindowFlags flags, QString lang)
    : QWidget(parent, flags), language(std::move(lang)) {
    ui.setupUi(this);
    for (QWidget* child :
         {static_cast<QWidget*>(ui.webView), static_cast<QWidget*>(ui.address_label),
          static_cast<QWidget*>(ui.networkErrorlabel)})
        formPlaces.append({child, child->geometry(), child->font().pointSize()});
    ui.networkErrorlabel->setStyleSheet(
        QString::fromUtf8(language == QLatin1String("ja") ? japaneseErrorStyle : koreanErrorStyle));

    connect(ui.webView, &QWebView::loadFinished, this, &map_viewer::loadFinished);
    // While the page loads it is not loaded: positions wait for it.
    connect(ui.webView, &QWebView::loadStarted, this, [this] { pageLoaded = false; });
    connect(ui.webView, &QWebView::statusBarMessage, this, &map_viewer::statusBarMessage);
    connect(ui.webView, &QWebView::titleChanged, this, &map_viewer::titleChanged);
    connect(ui.webView->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &map_viewer::addJSObject);

    relayThread = new map_thread(this);
    connect(relayThread, &map_thread::updated, this, &map_viewer::locationUpdated);
    connect(relayThread, &map_thread::webStart, this, &map_viewer::webPageStart);
    connect(relayThread, &map_thread::webEmpty, this, &map_viewer::webPageEmpty);
    connect(this, &map_viewer::webLoadStart, relayThread, &map_thread::webLoadStart);

    network = new MapNetworkManager(this);
    connect(network, &QNetworkAccessManager::finished, this, &map_viewer::loadResult);

    ui.address_label->hide();
    ui.networkErrorlabel->hide();
    relayThread->start(QThread::InheritPriority);
}

map_viewer::~map_viewer() {
    // The loop ends before the relay and the panel it signals go.
    relayThread->stopRelay();
    // The web view and the network go after this panel's own members; a load
    // they abort on their way out must not reach the panel any more.
    ui.webView->page()->mainFrame()->disconnect(this);
    ui.webView->disconnect(this);
    network->disconnect(this);
}

void map_viewer::setStoredRect(QRect rect) {
    stored = rect;
    qCDebug(velmorMapLog, "x=> %d, y=> %d, width=> %d, height=> %d", rect.x(), rect.y(),
            rect.width(), rect.height());
    qCDebug(velmorMapLog, "topLeft.x => %d, topLeft.y => %d", rect.topLeft().x(),
            rect.topLeft().y());
}

void map_viewer::setErrorLabelStyle(QString style) { ui.networkErrorlabel->setStyleSheet(style); }

void map_viewer::setMapLanguage(QString) {}

QVariant map_viewer::runScript(const QString& script) {
    return ui.webView->page()->mainFrame()->evaluateJavaScript(script);
}

void map_viewer::passDataFromGps(bool reset, float latitude, float longitude) {
    // Only a place on the earth reaches the page: its script would run away
    // with coordinates far outside.
    if (!telemetry::isPosition(latitude, longitude)) return;
    if (waitingFirstFix) {
        // Only a position with both values non-zero is a fix.
        if (latitude != 0 && longitude != 0) {
            emit webLoadStart();
            waitingFirstFix = false;
        }
        return;
    }
    if (!pageLoaded) return;
    relayThread->setLocation(reset, latitude, longitude);
    const bool zero = latitude == 0 && longitude == 0;
    if (!zero && noPosition) {
        // Positions are back: load the page now, and again at the next pass.
        emit webLoadStart();
        relayThread->emitWebStart();
        noPosition = false;
    } else if (zero && !noPosition) {
        relayThread->emitWebEmpty();
        noPosition = true;
    }
}

void map_viewer::mapDataReset() {
    if (!pageLoaded) return;
    ui.address_label->clear();
    runScript(QStringLiteral("resetdata()"));
}

void map_viewer::webPageStart() {
    ui.webView->page()->setNetworkAccessManager(network);
    const QString page = pageFor(language);
    if (!page.isEmpty()) ui.webView->load(QUrl(page));
    ui.webView->show();
    ui.address_label->show();
}

void map_viewer::webPageEmpty() {
    ui.networkErrorlabel->show();
    ui.address_label->close();
    // The error picture now covers the map: once positions return, the next
    // good reply of the page uncovers it, also when the map was shown before.
    webShown = false;
}

void map_viewer::loadFinished(bool ok) {
    // The form's blank start is not the map page.
    const QString page = pageFor(language);
    pageLoaded = ok && !page.isEmpty() && ui.webView->url() == QUrl(page);
}

void map_viewer::addJSObject() {
    ui.webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("mapViewer"), this);
}

void map_viewer::statusBarMessage(const QString&) {}

void map_viewer::titleChanged(const QString&) {}

void map_viewer::loadResult(QNetworkReply* reply) {
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (failed && webShown) {
        qCDebug(velmorMapLog) << "map request failed:" << reply->url() << reply->errorString();
        ui.networkErrorlabel->show();
        ui.webView->hide();
        ui.address_label->hide();
        webShown = false;
    } else if (!failed && !webShown && !noPosition) {
        // Without a position the error picture stays, whatever the page
        // still fetches; the page's reload when positions return lifts it.
        ui.webView->show();
        ui.address_label->show();
        ui.networkErrorlabel->hide();
        webShown = true;
    }
}

void map_viewer::locationUpdated(bool reset, float latitude, float longitude) {
    if (reset) runScript(QStringLiteral("resetdata()"));
    runScript(QString::asprintf("pan(%f, %f)", double(latitude), double(longitude)));
    if (counter == 10) {
        ui.address_label->setText(runScript(QStringLiteral("getaddress()")).toString());
        counter = 0;
    } else if (counter == 5) {
        runScript(QString::asprintf("find(%f, %f)", double(latitude), double(longitude)));
        ++counter;
    } else {
        ++counter;
    }
}

// A resize made while the panel was hidden arrives without its old size, and
// a chain of resizes would add up its truncations: the children are scaled
// from their place in the form each time.
void map_viewer::resizeEvent(QResizeEvent* event) {
    const QSize base(baseWidth, baseHeight);
    const QSize size = event->size();
    for (const FormPlace& place : qAsConst(formPlaces)) {
        place.child->setGeometry(geometry::scaledRect(place.geometry, base, size));
        if (place.pointSize > 0) {
            const int points = geometry::scaledPointSize(place.pointSize, base, size);
            if (points > 0) {
                QFont font = place.child->font();
                font.setPointSize(points);
                place.child->setFont(font);
            }
        }
    }
    QWidget::resizeEvent(event);
}

void map_viewer::closeEvent(QCloseEvent* event) {
    closed = true;
    emit mapviewClosed();
    event->accept();
}
