#include "ViewerResources.h"

#include <QtGlobal>

#ifdef VELMOR_HAVE_RESOURCES
static void registerResources() { Q_INIT_RESOURCE(resources); }
#endif

void initViewerResources() {
#ifdef VELMOR_HAVE_RESOURCES
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
#endif
}
