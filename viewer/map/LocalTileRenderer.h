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

    static QImage render(const MapData& data, int z, int x, int y, const QString& language);
    static QByteArray renderPng(const MapData& data, int z, int x, int y, const QString& language);
};
