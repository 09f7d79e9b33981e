/*
 * Decodes the "VWS1" binary of land polygons and border lines per detail level through a cursor
 * that turns any overrun into a lasting failure. load builds into a local list and replaces levels
 * only when the whole stream read well; since levels are cleared first, a failed load leaves the
 * shapes empty. levelFor returns the first level whose maxZoom covers the zoom.
 */
#include "WorldShapes.h"

#include <cstring>

namespace {

// A bounds-checked little-endian reader; any read past the end fails it.
class Reader {
public:
    // Holds a reference to data, which must outlive the reader.
    Reader(const QByteArray& data, qint64 start) : data(data), at(start) {}
    bool ok() const { return good; }
    quint32 u32() {
        // Once a check has failed, every later read returns 0 and ok stays false.
        if (!need(4)) return 0;
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
        at += 4;
        // Assembled byte by byte, so the result does not depend on the host's byte order: bytes 01
        // 00 00 00 read as 1.
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    float f32() {
        const quint32 bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    QRectF box() {
        const float x0 = f32(), y0 = f32(), x1 = f32(), y1 = f32();
        return QRectF(QPointF(x0, y0), QPointF(x1, y1));
    }
    QPolygonF points() {
        const quint32 n = u32();
        // All n·8 bytes are checked before reserving, so a huge bogus count fails instead of
        // allocating; the 64-bit product cannot overflow.
        if (!need(qint64(n) * 8)) return {};
        QPolygonF line;
        line.reserve(int(n));
        for (quint32 i = 0; i < n; ++i) {
            const float x = f32(), y = f32();
            line << QPointF(x, y);
        }
        return line;
    }
    // A count of items of at least minBytes each that the rest can hold.
    quint32 count(int minBytes) {
        const quint32 n = u32();
        return need(qint64(n) * minBytes) ? n : 0;
    }

private:
    bool need(qint64 bytes) {
        if (!good || bytes < 0 || at + bytes > data.size()) good = false;
        return good;
    }
    const QByteArray& data;
    qint64 at;
    bool good = true;
};

}  // namespace

bool WorldShapes::load(const QByteArray& data) {
    levels.clear();
    if (!data.startsWith("VWS1")) return false;
    Reader r(data, 4);
    QVector<Level> read;
    // Minimum sizes: a level is 12 bytes (zoom and two counts), a land or border 20 (box of 16
    // plus a count), a ring 4 (its point count).
    const quint32 levelCount = r.count(12);
    for (quint32 l = 0; l < levelCount && r.ok(); ++l) {
        Level level;
        level.maxZoom = int(r.u32());
        const quint32 landCount = r.count(20);
        for (quint32 i = 0; i < landCount && r.ok(); ++i) {
            Land land;
            land.box = r.box();
            const quint32 rings = r.count(4);
            for (quint32 k = 0; k < rings && r.ok(); ++k) land.rings << r.points();
            level.land << land;
        }
        const quint32 borderCount = r.count(20);
        for (quint32 i = 0; i < borderCount && r.ok(); ++i) {
            Border border;
            border.box = r.box();
            border.line = r.points();
            level.borders << border;
        }
        read << level;
    }
    // A partial read is discarded whole.
    if (!r.ok() || read.isEmpty()) return false;
    levels = read;
    return true;
}

// Levels must be in ascending maxZoom; with 2, 5, 8 and 99, zoom 6 gets the third and zooms above
// the last fall back to it. Must not be called when isEmpty().
const WorldShapes::Level& WorldShapes::levelFor(int zoom) const {
    for (const Level& level : levels)
        if (zoom <= level.maxZoom) return level;
    return levels.last();
}
