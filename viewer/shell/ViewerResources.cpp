#include "ViewerResources.h"

#include <QtGlobal>

static void registerResources() { Q_INIT_RESOURCE(resources); }

void initViewerResources() {
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
}
