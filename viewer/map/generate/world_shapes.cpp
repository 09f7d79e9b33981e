// Build-time converter: Natural Earth countries as TopoJSON (world-atlas)
// into the compact binary that the locally drawn map tiles read.
//
//   world_shapes countries-10m.json world.shapes
//
// Output, little-endian throughout (read by WorldShapes):
//   "VWS1", uint32 level count, then per level:
//     int32 highest zoom drawn from this level,
//     uint32 land polygon count, per polygon: float box[4] (x0, y0, x1, y1),
//       uint32 ring count, per ring: uint32 point count, float x, y per point;
//     uint32 border line count, per line: float box[4], uint32 point count,
//       float x, y per point.
// Coordinates are Web Mercator in [0, 1] (x east, y south). Each level keeps
// the arcs simplified to half a pixel at its highest zoom, so small-scale
// tiles do not draw half a million points; shared arcs are simplified once,
// which keeps neighbouring countries gap-free.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

using Line = QVector<QPointF>;

QPointF mercator(double lon, double lat) {
    lat = std::max(-85.0511, std::min(85.0511, lat));
    const double s = std::sin(lat * M_PI / 180.0);
    return QPointF((lon + 180.0) / 360.0, 0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI));
}

void simplify(const Line& in, int first, int last, double tolerance2, QVector<bool>& keep) {
    if (last <= first + 1) return;
    const QPointF a = in[first], b = in[last];
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), len2 = dx * dx + dy * dy;
    double worst = -1;
    int at = -1;
    for (int i = first + 1; i < last; ++i) {
        const QPointF p = in[i];
        double d2;
        if (len2 == 0) {
            d2 = (p.x() - a.x()) * (p.x() - a.x()) + (p.y() - a.y()) * (p.y() - a.y());
        } else {
            const double cross = (p.x() - a.x()) * dy - (p.y() - a.y()) * dx;
            d2 = cross * cross / len2;
        }
        if (d2 > worst) {
            worst = d2;
            at = i;
        }
    }
    if (worst > tolerance2) {
        keep[at] = true;
        simplify(in, first, at, tolerance2, keep);
        simplify(in, at, last, tolerance2, keep);
    }
}

Line simplified(const Line& in, double tolerance) {
    if (tolerance <= 0 || in.size() < 3) return in;
    QVector<bool> keep(in.size(), false);
    keep.first() = keep.last() = true;
    simplify(in, 0, in.size() - 1, tolerance * tolerance, keep);
    Line out;
    for (int i = 0; i < in.size(); ++i)
        if (keep[i]) out << in[i];
    return out;
}

QRectF boxOf(const Line& points) {
    double x0 = 2, y0 = 2, x1 = -1, y1 = -1;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

struct Writer {
    QByteArray out;
    void u32(quint32 v) {
        char b[4];
        for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xff);
        out.append(b, 4);
    }
    void f32(double v) {
        const float f = float(v);
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    void box(const QRectF& r) {
        f32(r.left());
        f32(r.top());
        f32(r.right());
        f32(r.bottom());
    }
    void points(const Line& line) {
        u32(quint32(line.size()));
        for (const QPointF& p : line) {
            f32(p.x());
            f32(p.y());
        }
    }
};

// Joins the arcs of one ring; a negative index is an arc walked backwards.
Line ring(const QJsonArray& indices, const QVector<Line>& arcs) {
    Line points;
    for (const QJsonValue& v : indices) {
        int i = v.toInt();
        const bool reversed = i < 0;
        if (reversed) i = ~i;
        if (i < 0 || i >= arcs.size()) continue;
        Line a = arcs[i];
        if (reversed) std::reverse(a.begin(), a.end());
        for (int k = points.isEmpty() ? 0 : 1; k < a.size(); ++k) points << a[k];
    }
    return points;
}

QVector<QJsonArray> polygonsOf(const QJsonObject& geometry) {
    const QString type = geometry.value("type").toString();
    QVector<QJsonArray> polygons;
    if (type == "Polygon") polygons << geometry.value("arcs").toArray();
    if (type == "MultiPolygon")
        for (const QJsonValue& p : geometry.value("arcs").toArray()) polygons << p.toArray();
    return polygons;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: world_shapes countries.json out.shapes\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "world_shapes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonObject topo = QJsonDocument::fromJson(in.readAll()).object();
    const QJsonObject transform = topo.value("transform").toObject();
    const QJsonArray scale = transform.value("scale").toArray();
    const QJsonArray translate = transform.value("translate").toArray();
    const double sx = scale[0].toDouble(), sy = scale[1].toDouble();
    const double tx = translate[0].toDouble(), ty = translate[1].toDouble();

    // Quantised, delta-coded arcs into projected points.
    QVector<Line> arcs;
    for (const QJsonValue& a : topo.value("arcs").toArray()) {
        Line points;
        double x = 0, y = 0;
        for (const QJsonValue& p : a.toArray()) {
            const QJsonArray d = p.toArray();
            x += d[0].toDouble();
            y += d[1].toDouble();
            points << mercator(x * sx + tx, y * sy + ty);
        }
        arcs << points;
    }

    const QJsonObject objects = topo.value("objects").toObject();
    const QJsonArray land = objects.value("land").toObject().value("geometries").toArray();
    const QJsonArray countries =
        objects.value("countries").toObject().value("geometries").toArray();
    if (arcs.isEmpty() || land.isEmpty() || countries.isEmpty()) {
        std::fprintf(stderr, "world_shapes: %s has no land or countries\n", argv[1]);
        return 1;
    }

    // Borders: arcs that two different countries share.
    std::map<int, int> owner;
    std::map<int, bool> shared;
    for (int c = 0; c < countries.size(); ++c) {
        for (const QJsonArray& polygon : polygonsOf(countries[c].toObject()))
            for (const QJsonValue& r : polygon)
                for (const QJsonValue& v : r.toArray()) {
                    int i = v.toInt();
                    if (i < 0) i = ~i;
                    auto it = owner.find(i);
                    if (it == owner.end())
                        owner[i] = c;
                    else if (it->second != c)
                        shared[i] = true;
                }
    }

    const int levelZooms[] = {2, 5, 8, 99};
    Writer w;
    w.out.append("VWS1", 4);
    w.u32(sizeof levelZooms / sizeof levelZooms[0]);
    int totalPoints = 0;
    for (int maxZoom : levelZooms) {
        const double tolerance = maxZoom >= 99 ? 0 : 0.5 / (256.0 * double(1 << maxZoom));
        QVector<Line> level;
        level.reserve(arcs.size());
        for (const Line& a : arcs) level << simplified(a, tolerance);

        w.u32(quint32(maxZoom));
        QVector<QVector<Line>> polygons;
        for (const QJsonValue& g : land)
            for (const QJsonArray& polygon : polygonsOf(g.toObject())) {
                QVector<Line> rings;
                for (const QJsonValue& r : polygon) {
                    Line points = ring(r.toArray(), level);
                    if (points.size() >= 4) rings << points;
                }
                // A polygon whose outer ring vanished at this scale is dropped.
                if (!rings.isEmpty() && ring(polygon[0].toArray(), level).size() >= 4)
                    polygons << rings;
            }
        w.u32(quint32(polygons.size()));
        for (const QVector<Line>& rings : polygons) {
            w.box(boxOf(rings.first()));
            w.u32(quint32(rings.size()));
            for (const Line& r : rings) {
                w.points(r);
                totalPoints += r.size();
            }
        }
        QVector<Line> borders;
        for (const auto& s : shared)
            if (level[s.first].size() >= 2) borders << level[s.first];
        w.u32(quint32(borders.size()));
        for (const Line& b : borders) {
            w.box(boxOf(b));
            w.points(b);
            totalPoints += b.size();
        }
        std::printf("world_shapes: level up to zoom %d: %d land polygons, %d borders\n", maxZoom,
                    int(polygons.size()), int(borders.size()));
    }

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(w.out) != w.out.size()) {
        std::fprintf(stderr, "world_shapes: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("world_shapes: %d points, %d bytes\n", totalPoints, int(w.out.size()));
    return 0;
}
