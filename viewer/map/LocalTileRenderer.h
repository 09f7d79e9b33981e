#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class MapData;

// Draws a 256 x 256 map tile (Web Mercator, the usual z/x/y numbering) from
// the offline data: sea, land, coastlines, country borders and place names in
// the page's language. Used when neither the online tile source nor the
// cache has the tile. Stateless and safe to call from worker threads.
class LocalTileRenderer {
public:
    static constexpr int tileSize = 256;

    // At the zooms where a view rarely holds a place, every other tile
    // (those with x + y even) that has no place of its own names the place
    // nearest to its centre, with an arrow towards it and its distance.
    struct Hint {
        int place = -1;  // index in the place table; -1: no hint
        QString name;    // in the language
        QString way;     // such as "← 6.2 km"
    };
    static Hint hintFor(const MapData& data, int z, int x, int y, const QString& language);

    // Without hints, no tile names the nearest place (a page that names it
    // itself asks for those).
    static QImage render(const MapData& data, int z, int x, int y, const QString& language,
                         bool hints = true);
    static QByteArray renderPng(const MapData& data, int z, int x, int y, const QString& language,
                                bool hints = true);
};
