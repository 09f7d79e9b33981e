#pragma once
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

// How the Y'CbCr values of a picture are read: the colour matrix its stream
// states (one that is not stated, or that the conversion does not know, reads
// as BT.601) and whether they span the full range 0-255 instead of 16-235.
struct PictureColour {
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    bool fullRange = false;

    // What a stream states for its pictures of `format` (the "J" formats are
    // full range whatever their range says).
    static PictureColour of(AVPixelFormat format, AVColorSpace matrix, AVColorRange range);
};

// Turns queued pictures (planar YUV 4:2:0, lines packed, colour planes of
// half the width and height rounded up) into the 32-bit pixels that are
// drawn and captured (B, G, R, unused), in the picture's colours and with the
// brightness and contrast settings. Keeps its converters from one picture to
// the next; one object per thread that converts.
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // The width x height top-left part of a picture of pictureWidth x
    // pictureHeight (any of them odd); settings 0-100, 50 neutral.
    bool convert(const uint8_t* picture, int pictureWidth, int pictureHeight, int width, int height,
                 const PictureColour& colour, int brightness, int contrast, uint8_t* pixels,
                 int pitch);

private:
    // Where a part of the picture is read from: its planes from an even
    // column and line on.
    struct Source {
        const uint8_t* planes[3];
        int strides[3];
    };
    Source sourceAt(int left, int top) const;
    bool convertNarrow(int width, int height, uint8_t* pixels, int pitch);
    bool pairs(SwsContext** body, SwsContext** edge, const Source& source, int width, int lines,
               uint8_t* pixels, int pitch);
    bool run(SwsContext** context, const Source& source, int width, int lines, uint8_t* pixels,
             int pitch);

    // Set for the picture being converted.
    uint8_t* planes_[4] = {};
    int strides_[4] = {};
    PictureColour colour_;
    int brightness_ = 50, contrast_ = 50;

    SwsContext* body_ = nullptr;      // the pairs of lines
    SwsContext* edge_ = nullptr;      // their last group of columns
    SwsContext* line_ = nullptr;      // an odd last line
    SwsContext* lineEdge_ = nullptr;  // its last group of columns
    SwsContext* column_ = nullptr;    // an odd last column
    std::vector<uint8_t> scratch_;    // their pairs
    std::vector<uint8_t> narrow_;     // a picture narrower than a group, widened
};
