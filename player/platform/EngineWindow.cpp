#include "platform/EngineWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MediaLayer.h"

// Xlib's macros (None, Bool, Status...) clash with other headers: it comes last.
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace platform {
namespace {

// Errors of requests about the owner window (a stale or foreign -wid) are
// expected and must not end the program through Xlib's default handler.
std::atomic<int> ownerRequestErrors{0};
int ignoreXError(Display*, XErrorEvent*) {
    ++ownerRequestErrors;
    return 0;
}

bool hasWmState(Display* display, Window window, Atom wmState) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                      &format, &count, &after, &data);
    if (data) XFree(data);
    return rc == Success && type != 0;
}

// The top-level window that holds `window`: the ancestor a window manager has
// marked with WM_STATE or, without a window manager, the child of the root.
// 0 when the id names no window.
Window topLevelOf(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    for (int depth = 0; depth < 64; ++depth) {
        if (hasWmState(display, window, wmState)) return window;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (window == root) return 0;
        if (parent == root || parent == 0) return window;
        window = parent;
    }
    return 0;
}

// Motif hints without decorations, also when no window manager runs yet (SDL
// sets them only when the atom already exists).
void setNoDecorations(Display* display, Window window) {
    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } hints = {2 /* decorations */, 0, 0, 0, 0};
    const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
}

enum class RequestKind { Show, Hide, Move, Send };

struct PendingSend {
    WindowMessage msg;
    bool done = false;
    bool result = false;
};

struct Request {
    RequestKind kind;
    int x = 0, y = 0, width = 0, height = 0;
    PendingSend* send = nullptr;
};

}  // namespace

struct EngineWindow::Impl {
    SDL_Window* window = nullptr;
    bool videoInited = false;
    unsigned long xid = 0;
    const char* driver = "";
    Uint32 wakeEvent = 0;
    std::atomic<std::thread::id> uiThread{};
    Handler* handler = nullptr;  // set while run() runs
    bool shown = false;          // actual state, UI thread only
    unsigned long owner = 0;     // the watched owner window
    bool ownerGone = false;      // it was gone when the window was made, or went later

    std::mutex mutex;
    std::condition_variable sent;
    std::deque<Request> requests;
    bool ending = false;  // quit() called or the loop is over

    std::atomic<bool> wakePending{false};
    std::atomic<bool> repaintPending{false};
    std::atomic<bool> visible{false};  // state last asked for

    bool onUiThread() const { return std::this_thread::get_id() == uiThread; }
    std::vector<uint8_t> scratch;  // pictures for a surface of another format

    void wake() {
        if (wakeEvent == 0 || wakePending.exchange(true)) return;
        SDL_Event event{};
        event.type = wakeEvent;
        if (SDL_PushEvent(&event) <= 0) wakePending = false;
    }

    void post(const Request& request) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (ending) return;
            requests.push_back(request);
        }
        wake();
    }

    void doShow() {
        if (!window) return;
        SDL_ShowWindow(window);
        shown = true;
    }

    void doHide() {
        if (!window) return;
        SDL_HideWindow(window);
        shown = false;
    }

    void doMove(int x, int y, int width, int height) {
        if (!window) return;
        limitSize(width, height);
        SDL_SetWindowSize(window, width, height);
        SDL_SetWindowPosition(window, x, y);
    }

    // The window is never larger than the screens together can show (and
    // at least one pixel): its surface takes memory by its size.
    void limitSize(int& width, int& height) const {
        int screenWidth = 0, screenHeight = 0;
        virtualScreen(screenWidth, screenHeight);
        if (screenWidth > 0) width = std::min(width, screenWidth);
        if (screenHeight > 0) height = std::min(height, screenHeight);
        width = std::max(width, 1);
        height = std::max(height, 1);
    }

    // Size of the rectangle that holds every screen; 0 x 0 when unknown.
    void virtualScreen(int& width, int& height) const {
        width = height = 0;
        if (!videoInited) return;
        SDL_Rect all{0, 0, 0, 0};
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
            if (all.w == 0 || all.h == 0)
                all = bounds;
            else
                SDL_UnionRect(&all, &bounds, &all);
        }
        width = all.w;
        height = all.h;
    }

    // Marks the loop as ending and releases every sender still waiting.
    void endLoop() {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
        for (Request& request : requests) {
            if (request.send) {
                request.send->done = true;
                request.send->result = false;
            }
        }
        requests.clear();
        sent.notify_all();
    }

    // Carries out what other threads asked for, in the order they asked.
    void drainRequests() {
        wakePending = false;
        for (;;) {
            Request request;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (ending || requests.empty()) break;
                request = requests.front();
                requests.pop_front();
            }
            switch (request.kind) {
                case RequestKind::Show:
                    doShow();
                    break;
                case RequestKind::Hide:
                    doHide();
                    break;
                case RequestKind::Move:
                    doMove(request.x, request.y, request.width, request.height);
                    break;
                case RequestKind::Send:
                    handler->onMessage(request.send->msg);
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        request.send->done = true;
                        request.send->result = true;
                    }
                    sent.notify_all();
                    break;
            }
        }
        // A hidden window gets no paint: the request is dropped, not deferred.
        if (repaintPending.exchange(false) && shown && !isEnding()) handler->onPaint();
    }

    bool isEnding() {
        std::lock_guard<std::mutex> lock(mutex);
        return ending;
    }

    void handleEvent(const SDL_Event& event) {
        if (event.type == wakeEvent) return;  // the requests are drained after each batch of events
        switch (event.type) {
            case SDL_QUIT:
                endLoop();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != SDL_GetWindowID(window)) break;
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    endLoop();
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && shown) {
                    // Put the last picture back: the surface keeps it. The paint
                    // handler runs only when asked to, since a paint takes the
                    // next picture from the queue.
                    SDL_UpdateWindowSurface(window);
                }
                break;
            case SDL_SYSWMEVENT: {
                const SDL_SysWMmsg* msg = event.syswm.msg;
                if (owner != 0 && msg && msg->subsystem == SDL_SYSWM_X11 &&
                    msg->msg.x11.event.type == DestroyNotify &&
                    msg->msg.x11.event.xdestroywindow.window == owner) {
                    ownerGone = true;
                    endLoop();
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.windowID == SDL_GetWindowID(window) &&
                    event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 2)
                    handler->onDoubleClick();
                break;
            default:
                break;
        }
    }
};

EngineWindow::EngineWindow() : impl_(std::make_unique<Impl>()) {}

EngineWindow::~EngineWindow() {
    impl_->endLoop();
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool EngineWindow::create(int x, int y, int width, int height, unsigned long ownerId) {
    Impl& d = *impl_;
    if (d.window) return false;
    d.uiThread = std::this_thread::get_id();

    prepareMediaLayer();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    d.videoInited = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    d.driver = driver ? driver : "";

    d.wakeEvent = SDL_RegisterEvents(1);
    if (d.wakeEvent == static_cast<Uint32>(-1)) {
        d.wakeEvent = 0;
        return false;
    }

    d.limitSize(width, height);
    d.window =
        SDL_CreateWindow("KV_MediaPlayer", x, y, width, height,
                         SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN);
    if (!d.window) return false;
    // Make the framebuffer now, so the native window is final before its id is read.
    if (SDL_Surface* surface = SDL_GetWindowSurface(d.window))
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(d.window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        d.xid = info.info.x11.window;
        setNoDecorations(display, d.xid);
        Window top = 0;
        if (ownerId != 0 && ownerId != d.xid) {
            XSync(display, False);
            XErrorHandler previous = XSetErrorHandler(ignoreXError);
            const Window owner = static_cast<Window>(ownerId);
            const int errorsBefore = ownerRequestErrors;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, owner, &attributes)) {
                top = topLevelOf(display, owner);
                // The owner is watched: once it is destroyed (its program
                // ended or crashed) this window's loop ends as on its own
                // close. Gone already when asked: the same.
                XSelectInput(display, owner, attributes.your_event_mask | StructureNotifyMask);
                XSync(display, False);
                d.owner = ownerId;
                SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
            }
            XSync(display, False);
            // No such window (any more): its program ended before this window
            // could be made, killed while it started this one.
            if (ownerRequestErrors != errorsBefore) d.ownerGone = true;
            XSetErrorHandler(previous);
        }
        if (d.ownerGone) return false;
        // SDL makes a borderless window transient for the root when no window
        // manager has named the Motif hints yet; only the owner's window may be.
        if (top != 0 && top != d.xid)
            XSetTransientForHint(display, d.xid, top);
        else
            XDeleteProperty(display, d.xid, XA_WM_TRANSIENT_FOR);
        XFlush(display);
    }
    d.visible = false;
    return true;
}

void EngineWindow::show() {
    impl_->visible = true;
    if (impl_->onUiThread())
        impl_->doShow();
    else
        impl_->post({RequestKind::Show});
}

void EngineWindow::hide() {
    impl_->visible = false;
    if (impl_->onUiThread())
        impl_->doHide();
    else
        impl_->post({RequestKind::Hide});
}

bool EngineWindow::isVisible() const { return impl_->visible; }

bool EngineWindow::ownerGone() const { return impl_->ownerGone; }

void EngineWindow::moveTo(int x, int y, int width, int height) {
    if (impl_->onUiThread())
        impl_->doMove(x, y, width, height);
    else
        impl_->post({RequestKind::Move, x, y, width, height});
}

void EngineWindow::limitToScreens(int& width, int& height) const {
    impl_->limitSize(width, height);
}

void EngineWindow::screenSize(int& width, int& height) const {
    SDL_DisplayMode mode{};
    if (impl_->videoInited && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        width = mode.w;
        height = mode.h;
    } else {
        width = 0;
        height = 0;
    }
}

void EngineWindow::drawWith(int width, int height, bool clearFirst, const Fill& fill) {
    Impl& d = *impl_;
    if (!d.window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(d.window);
    if (!surface) return;
    if (clearFirst) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const int w = std::min(width, surface->w);
    const int h = std::min(height, surface->h);
    if (w > 0 && h > 0) {
        if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            fill(static_cast<uint8_t*>(surface->pixels), surface->pitch, w, h);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        } else {
            d.scratch.resize(static_cast<size_t>(w) * h * 4);
            fill(d.scratch.data(), w * 4, w, h);
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, d.scratch.data(), w * 4,
                              surface->format->format, surface->pixels, surface->pitch);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        }
    }
    SDL_UpdateWindowSurface(d.window);
}

void EngineWindow::invalidate() {
    if (!impl_->repaintPending.exchange(true)) impl_->wake();
}

bool EngineWindow::sendMessage(WindowMessage msg) {
    Impl& d = *impl_;
    if (d.onUiThread()) {
        if (!d.handler || d.isEnding()) return false;
        d.handler->onMessage(msg);
        return true;
    }
    PendingSend pending{msg};
    std::unique_lock<std::mutex> lock(d.mutex);
    if (d.ending) return false;
    Request request{RequestKind::Send};
    request.send = &pending;
    d.requests.push_back(request);
    lock.unlock();
    d.wake();
    lock.lock();
    d.sent.wait(lock, [&] { return pending.done; });
    return pending.result;
}

void EngineWindow::quit() {
    impl_->endLoop();
    impl_->wake();
}

void EngineWindow::run(Handler& handler) {
    Impl& d = *impl_;
    if (!d.window) {
        d.endLoop();
        return;
    }
    d.uiThread = std::this_thread::get_id();
    d.handler = &handler;
    d.drainRequests();
    while (!d.isEnding()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 200)) {
            d.handleEvent(event);
            while (!d.isEnding() && SDL_PollEvent(&event)) d.handleEvent(event);
        }
        d.drainRequests();
    }
    d.endLoop();
    d.handler = nullptr;
}

unsigned long EngineWindow::nativeId() const { return impl_->xid; }

const char* EngineWindow::videoDriver() const { return impl_->driver; }

}  // namespace platform
