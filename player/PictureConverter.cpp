#include "PictureConverter.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/imgutils.h>
}

#include "EngineRules.h"

namespace {

// swscale's fast conversion, the one used throughout: it takes the lines and
// the columns in pairs, as they share their colour samples, and works on
// whole groups of sixteen pixels of a line, reading and writing whole groups
// past the part it was given up to the end of the target's row. (Its exact
// conversion places the colour samples of odd sizes elsewhere and reads past
// the end of narrow pictures.)
constexpr int kGroup = 16;

// swscale's table for a stated matrix: the default (BT.601) for one that is
// not stated or that it has none for.
const int* coefficientsFor(AVColorSpace matrix) {
    switch (matrix) {
        case AVCOL_SPC_BT709:
        case AVCOL_SPC_FCC:
        case AVCOL_SPC_BT470BG:
        case AVCOL_SPC_SMPTE170M:
        case AVCOL_SPC_SMPTE240M:
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return sws_getCoefficients(matrix);
        default:
            return sws_getCoefficients(SWS_CS_DEFAULT);
    }
}

}  // namespace

PictureColour PictureColour::of(AVPixelFormat format, AVColorSpace matrix, AVColorRange range) {
    PictureColour colour;
    colour.matrix = matrix;
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
        case AV_PIX_FMT_YUVJ422P:
        case AV_PIX_FMT_YUVJ444P:
        case AV_PIX_FMT_YUVJ440P:
        case AV_PIX_FMT_YUVJ411P:
            colour.fullRange = true;
            break;
        default:
            colour.fullRange = range == AVCOL_RANGE_JPEG;
            break;
    }
    return colour;
}

PictureConverter::~PictureConverter() {
    sws_freeContext(body_);
    sws_freeContext(edge_);
    sws_freeContext(line_);
    sws_freeContext(lineEdge_);
    sws_freeContext(column_);
}

bool PictureConverter::convert(const uint8_t* picture, int pictureWidth, int pictureHeight,
                               int width, int height, const PictureColour& colour, int brightness,
                               int contrast, uint8_t* pixels, int pitch) {
    if (!picture || width <= 0 || height <= 0 || width > pictureWidth || height > pictureHeight)
        return false;
    if (av_image_fill_arrays(planes_, strides_, picture, AV_PIX_FMT_YUV420P, pictureWidth,
                             pictureHeight, 1) < 0)
        return false;
    colour_ = colour;
    brightness_ = brightness;
    contrast_ = contrast;
    if (width < kGroup) return convertNarrow(width, height, pixels, pitch);

    // The pairs of lines, straight into the target. An odd last line and
    // column lack the other half of their pair: they are converted with the
    // line or column after them (bytes of the picture's buffer that the
    // part does not show) into scratch rows, and only they are copied.
    const int evenWidth = width & ~1;
    const int evenHeight = height & ~1;
    if (evenHeight > 0 &&
        !pairs(&body_, &edge_, sourceAt(0, 0), evenWidth, evenHeight, pixels, pitch))
        return false;
    if (evenHeight != height) {
        const int linePitch = evenWidth * 4;
        scratch_.resize(static_cast<size_t>(linePitch) * 2);
        if (!pairs(&line_, &lineEdge_, sourceAt(0, evenHeight), evenWidth, 2, scratch_.data(),
                   linePitch))
            return false;
        std::memcpy(pixels + static_cast<ptrdiff_t>(evenHeight) * pitch, scratch_.data(),
                    linePitch);
    }
    if (evenWidth != width) {
        const int lines = (height + 1) & ~1;
        const int columnPitch = kGroup * 4;
        scratch_.resize(static_cast<size_t>(columnPitch) * lines);
        if (!run(&column_, sourceAt(evenWidth + 2 - kGroup, 0), kGroup, lines, scratch_.data(),
                 columnPitch))
            return false;
        for (int y = 0; y < height; ++y)
            std::memcpy(
                pixels + static_cast<ptrdiff_t>(y) * pitch + (width - 1) * 4,
                scratch_.data() + static_cast<ptrdiff_t>(y) * columnPitch + (kGroup - 2) * 4, 4);
    }
    return true;
}

// Narrower than a group: the part is copied into a picture one group wide
// and of whole pairs of lines (its last column and line repeated), which is
// converted; of that the part is copied.
bool PictureConverter::convertNarrow(int width, int height, uint8_t* pixels, int pitch) {
    const int lines = (height + 1) & ~1;
    narrow_.resize(static_cast<size_t>(kGroup) * lines * 3 / 2);
    uint8_t* planes[3] = {narrow_.data(), narrow_.data() + kGroup * lines,
                          narrow_.data() + kGroup * lines * 5 / 4};
    Source source{};
    for (int i = 0; i < 3; ++i) {
        const int stride = i == 0 ? kGroup : kGroup / 2;
        const int columns = i == 0 ? width : (width + 1) / 2;
        const int rows = i == 0 ? lines : lines / 2;
        const int given = i == 0 ? height : lines / 2;
        for (int y = 0; y < rows; ++y) {
            const uint8_t* from =
                planes_[i] + static_cast<ptrdiff_t>(std::min(y, given - 1)) * strides_[i];
            uint8_t* to = planes[i] + y * stride;
            std::memcpy(to, from, columns);
            std::memset(to + columns, from[columns - 1], stride - columns);
        }
        source.planes[i] = planes[i];
        source.strides[i] = stride;
    }
    const int scratchPitch = kGroup * 4;
    scratch_.resize(static_cast<size_t>(scratchPitch) * lines);
    if (!run(&body_, source, kGroup, lines, scratch_.data(), scratchPitch)) return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * pitch,
                    scratch_.data() + static_cast<ptrdiff_t>(y) * scratchPitch, width * 4);
    return true;
}

PictureConverter::Source PictureConverter::sourceAt(int left, int top) const {
    Source source{};
    for (int i = 0; i < 3; ++i) {
        const int x = i == 0 ? left : left / 2;
        const int y = i == 0 ? top : top / 2;
        source.planes[i] = planes_[i] + static_cast<ptrdiff_t>(y) * strides_[i] + x;
        source.strides[i] = strides_[i];
    }
    return source;
}

// An even width of at least a group: whole groups, then the last columns as
// one more group over the end of them.
bool PictureConverter::pairs(SwsContext** body, SwsContext** edge, const Source& source, int width,
                             int lines, uint8_t* pixels, int pitch) {
    const int groups = width / kGroup * kGroup;
    if (!run(body, source, groups, lines, pixels, pitch)) return false;
    if (groups == width) return true;
    const int left = width - kGroup;
    Source last = source;
    for (int i = 0; i < 3; ++i) last.planes[i] += i == 0 ? left : left / 2;
    return run(edge, last, kGroup, lines, pixels + left * 4, pitch);
}

bool PictureConverter::run(SwsContext** context, const Source& source, int width, int lines,
                           uint8_t* pixels, int pitch) {
    SwsContext* c = sws_getCachedContext(*context, width, lines, AV_PIX_FMT_YUV420P, width, lines,
                                         AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
    *context = c;
    if (!c) return false;
    int* inverse = nullptr;
    int* table = nullptr;
    int srcRange = 0, dstRange = 0, b = 0, k = 0, saturation = 0;
    sws_getColorspaceDetails(c, &inverse, &srcRange, &table, &dstRange, &b, &k, &saturation);
    const int* wantedInverse = coefficientsFor(colour_.matrix);
    const int wantedRange = colour_.fullRange ? 1 : 0;
    const int wantedB = rules::brightnessValueFor(brightness_);
    const int wantedK = rules::contrastValueFor(contrast_);
    if (b != wantedB || k != wantedK || srcRange != wantedRange ||
        std::memcmp(inverse, wantedInverse, 4 * sizeof(int)) != 0)
        sws_setColorspaceDetails(c, wantedInverse, wantedRange, table, dstRange, wantedB, wantedK,
                                 saturation);
    uint8_t* target[1] = {pixels};
    const int targetStrides[1] = {pitch};
    return sws_scale(c, source.planes, source.strides, 0, lines, target, targetStrides) > 0;
}
