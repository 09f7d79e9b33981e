/*
 * Keeps two private Xlib connections on X11. The events connection listens on the root window for
 * structure and property changes and is watched by a socket notifier. The queries connection
 * serves the stacking and transient lookups, each wrapped in IgnoredErrors, so a window that
 * vanishes mid-query yields an empty list or false rather than an error. readEvents drains the
 * events connection and emits changed at most once per batch. When the platform is not xcb or
 * either connection fails, both stay null and every query returns an empty list or false.
 */
#include "WindowStacking.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>

// Xlib last: its macros (None, Bool, Status) clash with names in Qt headers.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace platform {
namespace {

// A window that goes between a query and the next must not end the program
// through Xlib's default error handler.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Installs the ignoring handler for its lifetime. On destruction it syncs first, so errors of the
// requests just sent are handled while it is still in place. The handler is process-wide, not per
// display.
class IgnoredErrors {
public:
    explicit IgnoredErrors(Display* d) : display(d), previous(XSetErrorHandler(ignoreXError)) {}
    ~IgnoredErrors() {
        XSync(display, False);
        XSetErrorHandler(previous);
    }

private:
    Display* display;
    XErrorHandler previous;
};

// A 32-bit property of type `type` as a list of longs.
QVector<unsigned long> longsOf(Display* display, Window window, const char* name, Atom type) {
    QVector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 65536, False, type, &actualType, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        if (actualType == type && format == 32) {
            // Xlib hands back 32-bit items as C longs, so they are read as unsigned long.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) values << items[i];
        }
        XFree(data);
    }
    return values;
}

}  // namespace

WindowStacking::WindowStacking(QObject* parent) : QObject(parent) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    events = XOpenDisplay(nullptr);
    queries = XOpenDisplay(nullptr);
    // A failure of either connection closes both, so isActive also means that queries is open.
    if (!events || !queries) {
        if (events) XCloseDisplay(events);
        if (queries) XCloseDisplay(queries);
        events = queries = nullptr;
        return;
    }
    // Maps and restacks of the root's children; the window manager's stacking
    // list is a property of the root.
    XSelectInput(events, DefaultRootWindow(events), SubstructureNotifyMask | PropertyChangeMask);
    // Flushes the selection request now; otherwise it would wait in Xlib's output buffer and no
    // events would come.
    XFlush(events);
    notifier = new QSocketNotifier(ConnectionNumber(events), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &WindowStacking::readEvents);
}

WindowStacking::~WindowStacking() {
    // The notifier is deleted before the connection closes, so it stops watching the descriptor
    // first.
    delete notifier;
    if (events) XCloseDisplay(events);
    if (queries) XCloseDisplay(queries);
}

void WindowStacking::readEvents() {
    const Atom stackingList = XInternAtom(events, "_NET_CLIENT_LIST_STACKING", False);
    bool restacked = false;
    // Every queued event is read, because events Xlib has already buffered do not make the socket
    // readable again.
    while (XPending(events)) {
        XEvent event;
        XNextEvent(events, &event);
        switch (event.type) {
            case MapNotify:
            case UnmapNotify:
            case ConfigureNotify:
            case CirculateNotify:
            case ReparentNotify:
                restacked = true;
                break;
            case PropertyNotify:
                // Of the root's property changes, only the stacking list counts.
                if (event.xproperty.atom == stackingList) restacked = true;
                break;
            default:
                break;
        }
    }
    if (restacked) emit changed();
}

QVector<WId> WindowStacking::stackingOrder() const {
    QVector<WId> order;
    if (!queries) return order;
    IgnoredErrors guard(queries);
    const Window root = DefaultRootWindow(queries);
    const QVector<unsigned long> managed =
        longsOf(queries, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    if (!managed.isEmpty()) {
        for (unsigned long window : managed) order << WId(window);
        return order;
    }
    Window rootOut = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Without a window manager's list, the children from XQueryTree serve, which it returns
    // bottom-most first.
    if (XQueryTree(queries, root, &rootOut, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) order << WId(children[i]);
        if (children) XFree(children);
    }
    return order;
}

bool WindowStacking::isForeignTransientOf(WId window, WId owner) const {
    if (!queries) return false;
    IgnoredErrors guard(queries);
    Window transientFor = 0;
    if (!XGetTransientForHint(queries, Window(window), &transientFor) ||
        transientFor != Window(owner))
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(queries, Window(window), &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    const QVector<unsigned long> pid = longsOf(queries, Window(window), "_NET_WM_PID", XA_CARDINAL);
    // A window with no _NET_WM_PID is counted as foreign.
    return pid.isEmpty() || pid.first() != static_cast<unsigned long>(::getpid());
}

}  // namespace platform
