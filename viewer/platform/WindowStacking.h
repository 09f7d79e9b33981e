#pragma once

#include <QObject>
#include <QVector>
#include <QWindow>

class QSocketNotifier;
struct _XDisplay;

namespace platform {

// The stacking of the display's top-level windows, for keeping the viewer's
// dialogs above the engine windows (X11 windows of other processes, transient
// for the viewer's main window). On X11 (the xcb platform) it opens two
// connections of its own: one that hears every map and restack of a top-level
// window, one for the queries. On any other platform it reports nothing.
class WindowStacking : public QObject {
    Q_OBJECT

public:
    explicit WindowStacking(QObject* parent = nullptr);
    ~WindowStacking() override;

    bool isActive() const { return events != nullptr; }

    // The client windows from the bottom of the stack to its top: the window
    // manager's list when one runs, else the children of the root window.
    QVector<WId> stackingOrder() const;

    // Mapped windows of other processes that are transient for `owner`.
    bool isForeignTransientOf(WId window, WId owner) const;

signals:
    // A top-level window was mapped, unmapped or restacked.
    void changed();

private:
    void readEvents();

    ::_XDisplay* events = nullptr;
    ::_XDisplay* queries = nullptr;
    QSocketNotifier* notifier = nullptr;
};

}  // namespace platform
