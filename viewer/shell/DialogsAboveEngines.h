#pragma once

#include <QObject>

class QTimer;
class QWidget;

namespace platform {
class WindowStacking;
}

// Keeps every dialog and pop-up of the viewer above the engine windows while
// it is open. The engines lay their windows over the main window's video
// areas, above the main window, and a window mapped later lands on top: an
// engine that starts while a modal dialog is open would hide the dialog and
// leave every control dead.
//
// Nothing needs to be done per dialog: whenever the display's stacking
// changes, every visible top-level window of the viewer other than the main
// window (any QDialog, message box, progress or report window) that an engine
// window covers is raised above it, the windows keeping their order among
// themselves.
class DialogsAboveEngines : public QObject {
    Q_OBJECT

public:
    // Watches for as long as `mainWindow` lives (it becomes the parent).
    explicit DialogsAboveEngines(QWidget* mainWindow);

    // Raises the viewer's open windows now if an engine window lies above
    // any of them. Returns whether it raised them.
    bool keepAbove();

private:
    QWidget* mainWindow;
    platform::WindowStacking* stacking;
    QTimer* check;
};
