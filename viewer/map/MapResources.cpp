/*
 * Registers the map_service resources at most once, however often called.
 */
#include "MapResources.h"

#include <QtGlobal>

static void registerMapResources() { Q_INIT_RESOURCE(map_service); }

void initMapResources() {
    static const bool registered = (registerMapResources(), true);
    Q_UNUSED(registered);
}
