/*
 * Reads the frame index a window shows on the X server: it fetches only a strip of rows near the
 * middle of the area's first quarter, unpacks those pixels into a full-size BGRA buffer and passes
 * that to the fixture decoder; the display opened at construction serves every read.
 */
#include "BenchSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace bench {

ScreenReader::ScreenReader() : display_(XOpenDisplay(nullptr)) {}

ScreenReader::~ScreenReader() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

int ScreenReader::indexIn(const Area& a) {
    auto* display = static_cast<Display*>(display_);
    if (!display) return -1;
    // Example: a height of 240 gives band 60, centre 30 and half 8, so rows 22 to 38 (17 rows) are
    // fetched.
    const int band = a.height / 4;
    const int centre = band / 2;
    const int half = std::min(8, band / 6);
    const int first = centre - half, rows = 2 * half + 1;
    XImage* image = XGetImage(display, DefaultRootWindow(display), a.x, a.y + first,
                              unsigned(a.width), unsigned(rows), AllPlanes, ZPixmap);
    if (!image) return -1;
    // Only the rows the reader looks at are filled in.
    const int stride = a.width * 4;
    buffer_.resize(size_t(stride) * size_t(a.height));
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, r);
            uint8_t* out = &buffer_[size_t(first + r) * size_t(stride) + size_t(x) * 4];
            // Pixel bytes go lowest first, in the BGRA32 order given to the decoder, with alpha
            // opaque.
            out[0] = uint8_t(p);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p >> 16);
            out[3] = 255;
        }
    XDestroyImage(image);
    return fixture::readFrameIndex(buffer_.data(), a.width, a.height, stride,
                                   fixture::PixelOrder::BGRA32);
}

}  // namespace bench
