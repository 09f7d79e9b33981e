/*
 * Registers the compiled-in pictures once and builds the icon and style sheet that show a resource
 * picture.
 */
#include "ViewerResources.h"

#include <QtGlobal>

static void registerResources() { Q_INIT_RESOURCE(resources); }

void initViewerResources() {
    // The static is initialized once, so Q_INIT_RESOURCE runs on the first call only.
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
}

QIcon tabIcon(const QString& picturePath) {
    QIcon icon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        for (QIcon::State state : {QIcon::Off, QIcon::On})
            icon.addFile(picturePath, QSize(), mode, state);
    return icon;
}

QString introSheet(const QString& picturePath) {
    return QStringLiteral("border-image: url(%1) 5 5 5 5 stretch;\nborder: 2px solid white;\n")
        .arg(picturePath);
}
