#include "PictureConverter.h"

#include "EngineRules.h"

namespace {

// The fast conversion works on whole groups of sixteen pixels of a line: it
// reads and writes whole groups, past the part it was given, up to the end of
// the target's row. Narrower pictures take the exact (slower) one.
constexpr int kGroup = 16;

}  // namespace

PictureConverter::~PictureConverter() {
    sws_freeContext(body_);
    sws_freeContext(edge_);
}

bool PictureConverter::convert(const uint8_t* picture, int pictureWidth, int pictureHeight,
                               int width, int height, int brightness, int contrast, uint8_t* pixels,
                               int pitch) {
    width &= ~1;
    height &= ~1;
    if (!picture || width <= 0 || height <= 0 || width > pictureWidth || height > pictureHeight)
        return false;
    if (width < kGroup)
        return run(&body_, picture, pictureWidth, pictureHeight, 0, width, height, brightness,
                   contrast, pixels, pitch, SWS_POINT | SWS_ACCURATE_RND);
    const int body = width / kGroup * kGroup;
    if (!run(&body_, picture, pictureWidth, pictureHeight, 0, body, height, brightness, contrast,
             pixels, pitch, SWS_POINT))
        return false;
    // The last columns as one more group, over the end of the body.
    if (body == width) return true;
    return run(&edge_, picture, pictureWidth, pictureHeight, width - kGroup, kGroup, height,
               brightness, contrast, pixels, pitch, SWS_POINT);
}

bool PictureConverter::run(SwsContext** context, const uint8_t* picture, int pictureWidth,
                           int pictureHeight, int left, int width, int height, int brightness,
                           int contrast, uint8_t* pixels, int pitch, int flags) {
    SwsContext* c = sws_getCachedContext(*context, width, height, AV_PIX_FMT_YUV420P, width, height,
                                         AV_PIX_FMT_BGR0, flags, nullptr, nullptr, nullptr);
    *context = c;
    if (!c) return false;
    int* inverse = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, b = 0, k = 0, saturation = 0;
    sws_getColorspaceDetails(c, &inverse, &srcRange, &table, &dstRange, &b, &k, &saturation);
    const int wantedB = rules::brightnessValueFor(brightness);
    const int wantedK = rules::contrastValueFor(contrast);
    if (b != wantedB || k != wantedK)
        sws_setColorspaceDetails(c, inverse, srcRange, table, dstRange, wantedB, wantedK,
                                 saturation);
    const int w = pictureWidth, h = pictureHeight;
    const uint8_t* planes[3] = {picture + left, picture + w * h + left / 2,
                                picture + w * h + (w / 2) * (h / 2) + left / 2};
    const int strides[3] = {w, w / 2, w / 2};
    uint8_t* target[1] = {pixels + left * 4};
    const int targetStrides[1] = {pitch};
    return sws_scale(c, planes, strides, 0, height, target, targetStrides) > 0;
}
