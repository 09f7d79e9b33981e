#include "LocalTileRenderer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "MapData.h"

namespace {

const QColor seaColour(0xaa, 0xd3, 0xdf);
const QColor landColour(0xf2, 0xef, 0xe9);
const QColor coastColour(0x8f, 0xb8, 0xc8);
const QColor borderColour(0x9e, 0x8e, 0xb0);

// Pixels around the tile that clipped shapes keep, so that no clipped edge
// shows at the tile's border.
constexpr double clipMargin = 4;
// Names are placed right of their dot: a place this far left of the tile, or
// a little beyond the other edges, may still reach into it.
constexpr double labelReachLeft = 160;
constexpr double labelReach = 24;
// One name per cell of this many pixels at each zoom (the most populous),
// the same cells for every tile, so that neighbours agree on what to draw.
constexpr double labelCell = 112;

int minimumPopulation(int z) {
    if (z <= 3) return 3000000;
    if (z <= 5) return 700000;
    if (z <= 7) return 150000;
    if (z <= 9) return 40000;
    return 0;
}

// From this zoom on, a tile is a few kilometres wide or less and most views
// hold no place at all; such tiles name the nearest one instead.
constexpr int hintZoom = 13;
// How far a named place may lie (the reverse geocoder's reach).
constexpr double hintReachKm = 100;

QFont labelFont(const QString& language) {
    QFont font(language == QLatin1String("ja") ? QStringLiteral("Noto Sans CJK JP")
                                               : QStringLiteral("Noto Sans CJK KR"));
    font.setPixelSize(12);
    return font;
}

// Sutherland-Hodgman clipping of a closed ring against a rectangle.
QPolygonF clipRing(const QPolygonF& ring, const QRectF& r) {
    QPolygonF in = ring, out;
    for (int edge = 0; edge < 4 && !in.isEmpty(); ++edge) {
        auto inside = [&](const QPointF& p) {
            switch (edge) {
                case 0:
                    return p.x() >= r.left();
                case 1:
                    return p.x() <= r.right();
                case 2:
                    return p.y() >= r.top();
                default:
                    return p.y() <= r.bottom();
            }
        };
        auto cut = [&](const QPointF& a, const QPointF& b) {
            double t;
            switch (edge) {
                case 0:
                    t = (r.left() - a.x()) / (b.x() - a.x());
                    break;
                case 1:
                    t = (r.right() - a.x()) / (b.x() - a.x());
                    break;
                case 2:
                    t = (r.top() - a.y()) / (b.y() - a.y());
                    break;
                default:
                    t = (r.bottom() - a.y()) / (b.y() - a.y());
                    break;
            }
            return a + (b - a) * t;
        };
        out.clear();
        QPointF previous = in.last();
        bool previousInside = inside(previous);
        for (const QPointF& p : in) {
            const bool pInside = inside(p);
            if (pInside != previousInside) out << cut(previous, p);
            if (pInside) out << p;
            previous = p;
            previousInside = pInside;
        }
        in.swap(out);
    }
    return in;
}

// Draws the parts of a line that pass through the rectangle.
void strokeVisible(QPainter& painter, const QPolygonF& line, const QRectF& r, bool closed) {
    QPolygonF run;
    const int n = line.size();
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF a = line[i], b = line[(i + 1) % n];
        const bool visible =
            std::max(a.x(), b.x()) >= r.left() && std::min(a.x(), b.x()) <= r.right() &&
            std::max(a.y(), b.y()) >= r.top() && std::min(a.y(), b.y()) <= r.bottom();
        if (visible) {
            if (run.isEmpty()) run << a;
            run << b;
        } else if (!run.isEmpty()) {
            painter.drawPolyline(run);
            run.clear();
        }
    }
    if (!run.isEmpty()) painter.drawPolyline(run);
}

// Mercator units (x east, y south, both 0..1) to degrees.
double latitudeOf(double y) { return std::atan(std::sinh(M_PI * (1 - 2 * y))) * 180 / M_PI; }
double longitudeOf(double x) { return x * 360 - 180; }

// One of eight arrows pointing from a point to another, y pointing south.
QString arrowTowards(double dx, double dy) {
    static const char16_t arrows[] = {0x2192, 0x2197, 0x2191, 0x2196,
                                      0x2190, 0x2199, 0x2193, 0x2198};
    const double turns = std::atan2(-dy, dx) / (2 * M_PI);
    const int sector = int(std::lround(turns * 8)) & 7;
    return QString(QChar(arrows[sector]));
}

QString distanceText(double km) {
    return km < 10 ? QStringLiteral("%1 km").arg(km, 0, 'f', 1)
                   : QStringLiteral("%1 km").arg(qRound(km));
}

// Text with a light halo, as the place names are drawn.
void drawHaloText(QPainter& painter, const QPointF& baseline, const QFont& font,
                  const QString& text, const QColor& colour) {
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

}  // namespace

LocalTileRenderer::Hint LocalTileRenderer::hintFor(const MapData& data, int z, int x, int y,
                                                   const QString& language) {
    Hint hint;
    if (z < hintZoom || z > 24 || y < 0 || y >= (1 << z) || ((x + y) & 1)) return hint;
    const double tiles = double(1 << z);
    const double cx = (x + 0.5) / tiles, cy = (y + 0.5) / tiles;
    double km = 0;
    const int index = data.places.nearest(latitudeOf(cy), longitudeOf(cx), hintReachKm, &km);
    if (index < 0) return hint;
    const PlaceTable::Place& place = data.places.place(index);
    // A place within the tile has its own name drawn.
    if (std::floor(place.x * tiles) == x && std::floor(place.y * tiles) == y) return hint;
    // The way round the date line when that is shorter.
    const double dx = std::remainder(place.x - cx, 1.0), dy = place.y - cy;
    hint.place = index;
    hint.name = data.places.name(index, language);
    hint.way = arrowTowards(dx, dy) + QLatin1Char(' ') + distanceText(km);
    return hint;
}

QImage LocalTileRenderer::render(const MapData& data, int z, int x, int y, const QString& language,
                                 bool hints) {
    QImage image(tileSize, tileSize, QImage::Format_RGB32);
    image.fill(seaColour);
    if (z < 0 || z > 24) return image;
    const double tiles = double(1 << z);
    if (y < 0 || y >= tiles) return image;
    x = int(((x % (1 << z)) + (1 << z)) % (1 << z));

    // Mercator units to tile pixels.
    const double scale = tileSize * tiles;
    const double left = x * double(tileSize), top = y * double(tileSize);
    auto toPixels = [&](const QPointF& p) {
        return QPointF(p.x() * scale - left, p.y() * scale - top);
    };
    const QRectF tileUnits(x / tiles, y / tiles, 1 / tiles, 1 / tiles);
    const QRectF clip(-clipMargin, -clipMargin, tileSize + 2 * clipMargin,
                      tileSize + 2 * clipMargin);
    auto transformed = [&](const QPolygonF& units) {
        QPolygonF pixels;
        pixels.reserve(units.size());
        for (const QPointF& p : units) pixels << toPixels(p);
        return pixels;
    };

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    if (!data.world.isEmpty()) {
        const WorldShapes::Level& level = data.world.levelFor(z);
        QPen coast(coastColour);
        coast.setWidthF(1.0);
        for (const WorldShapes::Land& land : level.land) {
            if (!land.box.intersects(tileUnits)) continue;
            QPainterPath fill;
            fill.setFillRule(Qt::OddEvenFill);
            QVector<QPolygonF> pixelRings;
            for (const QPolygonF& ring : land.rings) {
                pixelRings << transformed(ring);
                const QPolygonF clipped = clipRing(pixelRings.last(), clip);
                if (clipped.size() >= 3) fill.addPolygon(clipped);
            }
            painter.fillPath(fill, landColour);
            painter.setPen(coast);
            for (const QPolygonF& ring : pixelRings) strokeVisible(painter, ring, clip, true);
        }
        QPen border(borderColour);
        border.setWidthF(z <= 4 ? 0.8 : 1.2);
        border.setStyle(z <= 4 ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(border);
        for (const WorldShapes::Border& b : level.borders)
            if (b.box.intersects(tileUnits))
                strokeVisible(painter, transformed(b.line), clip, false);
    }

    // Place names: per label cell the most populous place above the zoom's
    // threshold, drawn if its name can reach into this tile.
    const PlaceTable& places = data.places;
    const quint32 minPopulation = quint32(minimumPopulation(z));
    const QRectF reach(-labelReachLeft, -labelReach, tileSize + labelReachLeft + labelReach,
                       tileSize + 2 * labelReach);
    auto cellOf = [&](double pixels, double origin) {
        return qint64(std::floor((pixels + origin) / labelCell));
    };
    const qint64 column0 = cellOf(reach.left(), left), column1 = cellOf(reach.right(), left);
    const qint64 row0 = cellOf(reach.top(), top), row1 = cellOf(reach.bottom(), top);
    QHash<qint64, int> winners;
    for (int index : places.byPopulation()) {
        const PlaceTable::Place& p = places.place(index);
        if (p.population < minPopulation) break;
        const QPointF at = toPixels(QPointF(p.x, p.y));
        const qint64 column = cellOf(at.x(), left), row = cellOf(at.y(), top);
        if (column < column0 || column > column1 || row < row0 || row > row1) continue;
        const qint64 cell = column * 1000003 + row;
        if (!winners.contains(cell)) winners.insert(cell, index);
    }
    // Smaller places first, so that a larger one's name lies on top on every
    // tile it reaches.
    QVector<int> labels = winners.values().toVector();
    std::sort(labels.begin(), labels.end(), [&](int a, int b) {
        return places.place(a).population < places.place(b).population ||
               (places.place(a).population == places.place(b).population && a < b);
    });
    const QFont font = labelFont(language);
    for (int index : labels) {
        const PlaceTable::Place& p = places.place(index);
        const QPointF at = toPixels(QPointF(p.x, p.y));
        if (!reach.contains(at)) continue;
        painter.setPen(QColor(0x44, 0x44, 0x44));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 3, 3);
        QPainterPath text;
        text.addText(at + QPointF(6, 4), font, places.name(index, language));
        painter.setPen(QPen(QColor(255, 255, 255, 220), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(text);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x22, 0x22, 0x22));
        painter.drawPath(text);
    }

    // Where no name is near, the nearest place with the way to it, on every
    // other tile: a view at street zoom still says where it is.
    const Hint hint = hints ? hintFor(data, z, x, y, language) : Hint();
    if (hint.place >= 0) {
        QFont nameFont = font;
        nameFont.setPixelSize(14);
        nameFont.setBold(true);
        QFont wayFont = font;
        wayFont.setPixelSize(12);
        const QFontMetricsF nameMetrics(nameFont), wayMetrics(wayFont);
        const QPointF centre(tileSize / 2.0, tileSize / 2.0);
        drawHaloText(painter, centre + QPointF(-nameMetrics.horizontalAdvance(hint.name) / 2, -2),
                     nameFont, hint.name, QColor(0x55, 0x55, 0x55));
        drawHaloText(
            painter,
            centre + QPointF(-wayMetrics.horizontalAdvance(hint.way) / 2, wayMetrics.ascent() + 2),
            wayFont, hint.way, QColor(0x55, 0x55, 0x55));
    }
    painter.end();
    return image;
}

QByteArray LocalTileRenderer::renderPng(const MapData& data, int z, int x, int y,
                                        const QString& language, bool hints) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    render(data, z, x, y, language, hints).save(&buffer, "PNG", 80);
    return png;
}
