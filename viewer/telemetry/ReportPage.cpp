#include "ReportPage.h"

#include <QUrl>

#include "TelemetryValues.h"

namespace report {
namespace {

// The map comes from the viewer's map service (its script and the map
// panel's page functions), centred on the car at zoom 16 without the zoom
// control. It is placed without 3D transforms, which printing leaves out (a
// panned map would print shifted). The cells' lines are as high in every
// font: a CJK font's own line height (a Japanese report's, or any report's
// on a Japanese system) would push the map's foot onto a second sheet.
// %1 font family, %2 and %3 latitude and longitude, %4 title, %5 and %6 the
// rows filled in by hand, %7 to %10 the dates, %11 to %22 the values.
const char pageFormat[] = R"page(<html>
<head>
<style type="text/css">
@page { size: A4; margin: 0; }
@media print {
html, body { width: 210mm; height: 297mm; }
}
table, th, td { border: 1px solid black; border-collapse: collapse; font-family: %1, sans-serif; font-size: 10pt; }
th, td { padding: 5px; text-align: center; line-height: 13pt; }
#socialize img { background: transparent; display: block; margin-left: auto; margin-right: auto; float: left; }
</style>
<meta name="viewport" content="initial-scale=1.0, user-scalable=no" />
<script type="text/javascript">L_DISABLE_3D = true;</script>
<script type="text/javascript" src="qrc:///Quarnix/Resources/map/velmor_map.js?sensor=false&amp;language=ko"></script>
<script type="text/javascript" src="qrc:///Quarnix/Resources/map/map_page.js"></script>
<script type="text/javascript">
function initialize() {
  var latitude = parseFloat("%2");
  var longitude = parseFloat("%3");
  if (isNaN(latitude) || isNaN(longitude)) return;
  startMap(latitude, longitude, 16, false);
}
</script>
</head>
<body onload="initialize()">
<table width="100%">
<tr><td colspan="4">%4</td></tr>
</table>
<br>
<table width="100%">
<tr><td width="15%">%5</td><td colspan="3" width="85%"></td></tr>
<tr><td width="15%">%6</td><td colspan="3" width="85%"></td></tr>
<tr height="50"><td width="15%">Memo</td><td colspan="3" width="85%"></td></tr>
</table>
<br>
<table width="100%">
<tr><td width="15%">%7</td><td colspan="3" width="35%">%8</td><td width="15%">%9</td><td colspan="3" width="35%">%10</td></tr>
<tr><td width="15%">%11</td><td colspan="3" width="35%">%12</td><td width="15%">%13</td><td colspan="3" width="35%">%14</td></tr>
<tr><td width="15%">%15</td><td colspan="3" width="35%">%16</td><td width="15%">%17</td><td colspan="3" width="35%">%18</td></tr>
<tr><td width="15%">%19</td><td colspan="3" width="35%">%20</td><td width="15%">%21</td><td colspan="3" width="35%">%22</td></tr>
</table>
<p><div>
)page";

const char bothPicturesEnding[] = R"page(<img src="./%1" style="height:30%">
<img src="./%2"style="height:20%">
</div>
</p>
<div id="map_canvas" style="height:30%"></div> 
</body> 
</html>)page";

const char frontPictureEnding[] = R"page(<img src="./%1" style="height:36%">
</div>
</p>
<div id="map_canvas" style="height:35%"></div> 
</body> 
</html>)page";

// The position goes into the page's script only when it is a place on the
// earth, as numbers; otherwise the map is left out.
QStringList position(const QString& latitudeText, const QString& longitudeText) {
    bool okLatitude = false, okLongitude = false;
    const double latitude = latitudeText.trimmed().toDouble(&okLatitude);
    const double longitude = longitudeText.trimmed().toDouble(&okLongitude);
    if (!okLatitude || !okLongitude || !telemetry::isPosition(latitude, longitude))
        return {QString(), QString()};
    return {latitudeText.trimmed(), longitudeText.trimmed()};
}

QString pictureSource(const QString& fileName) {
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

}  // namespace

QString fillPlaceholders(const QString& format, const QStringList& values) {
    QString out;
    out.reserve(format.size() + 1024);
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1).isDigit()) {
            int digits = 1;
            if (i + 2 < format.size() && format.at(i + 2).isDigit()) digits = 2;
            const int n = format.midRef(i + 1, digits).toInt();
            if (n >= 1 && n <= values.size()) {
                out += values.at(n - 1);
                i += digits;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString buildPage(const PageValues& v) {
    auto item = [&v](int n) { return v.data.value(n).toHtmlEscaped(); };
    const QStringList mapAt = position(v.data.value(7), v.data.value(9));
    const QStringList head = {
        v.fontFamily.toHtmlEscaped(),
        mapAt.at(0),
        mapAt.at(1),
        v.title.toHtmlEscaped(),
        v.carNumberLabel.toHtmlEscaped(),
        v.driverLabel.toHtmlEscaped(),
        v.accidentDateLabel.toHtmlEscaped(),
        v.accidentDate.toHtmlEscaped(),
        v.reportDateLabel.toHtmlEscaped(),
        v.reportDate.toHtmlEscaped(),
        item(0),
        item(1),
        item(6),
        item(7),
        item(2),
        item(3),
        item(8),
        item(9),
        item(4),
        item(5),
        item(10),
        item(11),
    };
    QString page = fillPlaceholders(QString::fromUtf8(pageFormat), head);
    if (v.rearPicture.isEmpty()) {
        page += fillPlaceholders(QString::fromUtf8(frontPictureEnding),
                                 {pictureSource(v.frontPicture)});
    } else {
        page += fillPlaceholders(QString::fromUtf8(bothPicturesEnding),
                                 {pictureSource(v.frontPicture), pictureSource(v.rearPicture)});
    }
    return page;
}

}  // namespace report
