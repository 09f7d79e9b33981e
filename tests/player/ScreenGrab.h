#pragma once
// The frame indices the fixtures paint, read back from the X screen.
#include <algorithm>
#include <vector>

#include "FixtureImage.h"

// Last: Xlib defines macros (None, Status, ...) that clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace harness {

// The indices painted in screen rectangles (-1 where none is shown), all
// from one grab of the screen: a few milliseconds, where a screenshot tool
// takes about a second on a busy machine.
inline std::vector<int> indicesOnScreen(const std::vector<fixture::PictureRect>& rects) {
    std::vector<int> indices(rects.size(), -1);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return indices;
    int right = 0, bottom = 0;
    for (const auto& r : rects) {
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), 0, 0, right, bottom, AllPlanes, ZPixmap);
    if (image) {
        if (image->bits_per_pixel == 32)
            for (size_t i = 0; i < rects.size(); ++i)
                indices[i] = fixture::readFrameIndex(
                    reinterpret_cast<uint8_t*>(image->data), image->width, image->height,
                    image->bytes_per_line, fixture::PixelOrder::BGRA32, rects[i]);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return indices;
}

}  // namespace harness
