#pragma once
#include <cstdint>

extern "C" {
#include <libswscale/swscale.h>
}

// Turns queued pictures (planar YUV 4:2:0, lines packed) into the 32-bit
// pixels that are drawn and captured (B, G, R, unused), with the brightness
// and contrast settings. Keeps its converters from one picture to the next;
// one object per thread that converts.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // The width x height top-left part of a picture of pictureWidth x
    // pictureHeight (both even); settings 0-100, 50 neutral. Only whole pairs
    // of lines and columns are written: they share their colour samples.
    bool convert(const uint8_t* picture, int pictureWidth, int pictureHeight, int width, int height,
                 int brightness, int contrast, uint8_t* pixels, int pitch);

private:
    bool run(SwsContext** context, const uint8_t* picture, int pictureWidth, int pictureHeight,
             int left, int width, int height, int brightness, int contrast, uint8_t* pixels,
             int pitch, int flags);

    SwsContext* body_ = nullptr;
    SwsContext* edge_ = nullptr;
};
