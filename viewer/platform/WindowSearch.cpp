/*
 * On X11 only, opens a private connection to the display and swaps in an error handler that
 * ignores errors. It then walks the root window's children and grandchildren, reading each
 * window's title and comparing it with the one asked for. The title comes from _NET_WM_NAME when
 * that holds UTF-8 text, else from WM_NAME. The connection is synced before the previous handler
 * is put back and the connection closed, so errors from requests already sent still reach the
 * ignoring handler.
 */
#include "WindowSearch.h"

#include <QGuiApplication>

// Xlib last: its macros (None, Bool, Status) clash with names in Qt headers.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace platform {
namespace {

// _NET_WM_NAME (UTF-8) first, then the legacy WM_NAME.
QString windowTitle(Display* display, Window window, Atom netWmName, Atom utf8String) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // At most 1024 32-bit units are read. A property of another type or format leaves the title
    // empty, and the legacy name is tried instead.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8String, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        QString title;
        if (type == utf8String && format == 8)
            title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
        if (!title.isEmpty()) return title;
    }
    XTextProperty text;
    if (XGetWMName(display, window, &text) && text.value) {
        char** list = nullptr;
        int listCount = 0;
        QString title;
        // The conversion returns Success or the count of characters it could not convert, so a
        // partly converted name is still used. Only the first string of the list counts.
        if (Xutf8TextPropertyToTextList(display, &text, &list, &listCount) >= Success && list &&
            listCount > 0)
            title = QString::fromUtf8(list[0]);
        if (list) XFreeStringList(list);
        XFree(text.value);
        return title;
    }
    return QString();
}

bool searchChildren(Display* display, Window parent, const QString& title, int depth,
                    Atom netWmName, Atom utf8String) {
    Window root = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return false;
    bool found = false;
    // The loop stops at the first match; depth 2 means the root's children and their children.
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (windowTitle(display, children[i], netWmName, utf8String) == title)
            found = true;
        else if (depth > 1)
            found = searchChildren(display, children[i], title, depth - 1, netWmName, utf8String);
    }
    if (children) XFree(children);
    return found;
}

// A window that vanishes between XQueryTree and the property read must not end
// the program through Xlib's default error handler.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool topLevelWindowExists(const QString& title) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    auto previousHandler = XSetErrorHandler(ignoreXError);
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    const bool found =
        searchChildren(display, DefaultRootWindow(display), title, 2, netWmName, utf8String);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return found;
}

}  // namespace platform
