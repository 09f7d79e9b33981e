#pragma once

#include <QByteArray>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

// Land and country borders of the world (Natural Earth, converted at build
// time) in Web Mercator units: x from 0 (180° W) to 1 (180° E), y from 0
// (85° N) to 1 (85° S). Several levels of detail, each for zooms up to its
// own highest zoom. Immutable once loaded; safe to read from several threads.
class WorldShapes {
public:
    struct Land {
        QRectF box;
        QVector<QPolygonF> rings;  // outer ring and holes, filled odd-even
    };
    struct Border {
        QRectF box;
        QPolygonF line;
    };
    struct Level {
        int maxZoom = 0;
        QVector<Land> land;
        QVector<Border> borders;
    };

    // Reads the converter's binary; false when it is malformed or empty.
    bool load(const QByteArray& data);

    bool isEmpty() const { return levels.isEmpty(); }
    // The level to draw at this zoom (the most detailed at high zooms).
    const Level& levelFor(int zoom) const;

private:
    QVector<Level> levels;
};
