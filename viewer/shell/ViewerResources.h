#pragma once

#include <QIcon>
#include <QString>

// Registers the compiled-in pictures of the viewer. The resources live in a
// static library, so they are registered explicitly; repeated calls are harmless.
void initViewerResources();

// A tab's icon: one picture for the normal and the disabled mode, in both
// states, so a disabled tab keeps its look.
QIcon tabIcon(const QString& picturePath);

// The style sheet that lays an intro picture over a video area until an
// engine covers it.
QString introSheet(const QString& picturePath);
