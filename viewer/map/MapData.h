#pragma once

#include <QFuture>
#include <QObject>
#include <functional>
#include <memory>

#include "PlaceTable.h"
#include "WorldShapes.h"

// The map's offline data: the place table and the world's land and borders,
// compiled into the program. One copy serves every map of the program; it is
// loaded on first use in a worker thread, so neither the start of the viewer
// nor the GUI thread waits for it.
class MapData {
public:
    using Ptr = std::shared_ptr<const MapData>;

    PlaceTable places;
    WorldShapes world;

    // Starts loading the program's copy unless it is loaded or loading.
    static QFuture<Ptr> shared();

    // Calls done with the program's copy: at once when it is loaded, else on
    // context's thread once it is (never if context is destroyed first).
    static void whenLoaded(QObject* context, std::function<void(Ptr)> done);

    // Reads the compiled-in data (blocking); empty parts stay empty.
    static Ptr loadFromResources();
};
