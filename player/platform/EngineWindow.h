#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Message ids handed to EngineWindow::Handler::onMessage.
enum class WindowMessage {
    Size,       // place the window and rebuild the picture
    EndOfPlay,  // the recording has ended: close the program
    SeekDone,   // a seek has finished
};

// The engine's one window: borderless, without taskbar button, at a rectangle
// in screen coordinates, kept above (transient for) the top-level window that
// holds the owner window given by -wid. Runs the UI thread's event loop.
//
// Threads: create(), run() and the draw functions belong to the UI thread (the one that
// calls run()). show(), hide(), moveTo(), invalidate(), sendMessage() and quit()
// may be called from any thread: they are carried out by the UI thread.
class EngineWindow {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void onPaint() = 0;        // repaint requested (an exposure shows the last picture)
        virtual void onDoubleClick() = 0;  // left-button double click
        virtual void onMessage(WindowMessage msg) = 0;
    };

    EngineWindow();
    ~EngineWindow();
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;

    // Creates the (hidden) window at the rectangle. ownerId is the X11 id of
    // the owner window, 0 for none. The owner is watched: its destruction
    // ends run() as the window's own close does, and ownerGone() then tells
    // so. Returns false when no video driver works, or when the owner names
    // no window (ownerGone() then tells so): a player whose owner is gone
    // has nobody to play for.
    bool create(int x, int y, int width, int height, unsigned long ownerId);
    bool ownerGone() const;

    void show();
    void hide();
    // The state last asked for by show() or hide(), from any thread.
    bool isVisible() const;
    // Moves and resizes the window (screen coordinates).
    void moveTo(int x, int y, int width, int height);
    // Size of the screen the window is on (the first display).
    void screenSize(int& width, int& height) const;
    // Brings a window size into 1 .. the size of all screens together (the
    // virtual screen), the most a window can show; create() and moveTo() do
    // so themselves.
    void limitToScreens(int& width, int& height) const;

    // UI thread, from onPaint only: draws a picture of width x height
    // unstretched at the top-left corner; with clearFirst the client area is
    // filled black before. `fill` writes the picture itself as 32-bit pixels
    // (B, G, R, unused) into the rows it is given: the window surface's own
    // where it has that format, so the picture is written once. The part the
    // window shows may be smaller than width x height; fill gets its size.
    using Fill = std::function<void(uint8_t* pixels, int pitch, int width, int height)>;
    void drawWith(int width, int height, bool clearFirst, const Fill& fill);

    // Coalesced, non-blocking repaint request. Dropped while the window is
    // hidden: a hidden window gets no paint.
    void invalidate();
    // Blocking send: the UI thread runs handler.onMessage(msg) and then the
    // caller continues. Returns false at once, without running it, once the
    // loop is ending or has ended, so no worker waits on a UI thread that is
    // waiting for the worker. From the UI thread itself the handler runs at
    // once (false before run()). Destroy the window only after every thread
    // that sends to it has ended.
    bool sendMessage(WindowMessage msg);
    // Ends run() (the window's close).
    void quit();

    // UI thread: runs the event loop until quit() or the window is closed.
    void run(Handler& handler);

    // X11 id of the window (0 without X11), for tests and diagnostics.
    unsigned long nativeId() const;
    // Name of the SDL video driver in use ("x11", "offscreen", ...).
    const char* videoDriver() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
