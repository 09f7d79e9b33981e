// The viewer's pictures: where each lies under the resource folder, its size
// and how it is drawn.
#pragma once

#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace pictures {

struct Picture {
    QString path;  // relative to the resource folder, "/" separated
    QSize size;
    // Opaque pictures are stored without alpha; ".jpg" paths are JPEG.
    bool opaque;
    std::function<void(QPainter&, const QSize&)> draw;
};

std::vector<Picture> allPictures();

}  // namespace pictures
