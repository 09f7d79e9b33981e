#include "platform/ImageFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

struct Format {
    AVCodecID codec;
    AVPixelFormat pixels;
};

bool formatForPath(const std::string& path, Format& format) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "jpeg" || ext == "jpg")
        format = {AV_CODEC_ID_MJPEG, AV_PIX_FMT_YUVJ420P};
    else if (ext == "png")
        format = {AV_CODEC_ID_PNG, AV_PIX_FMT_RGB24};
    else if (ext == "bmp")
        format = {AV_CODEC_ID_BMP, AV_PIX_FMT_BGR24};
    else
        return false;
    return true;
}

struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScalerDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Fills the frame from the BGR24 picture in the encoder's pixel format.
bool convert(const uint8_t* data, int width, int height, int stride, AVFrame* frame) {
    // Accurate rounding and full chroma interpolation: the fast path gives
    // visibly washed-out colours in JPEG's full-range YUV.
    std::unique_ptr<SwsContext, ScalerDeleter> scaler(sws_getContext(
        width, height, AV_PIX_FMT_BGR24, width, height, static_cast<AVPixelFormat>(frame->format),
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP, nullptr, nullptr,
        nullptr));
    if (!scaler) return false;
    const uint8_t* srcPlanes[4] = {data, nullptr, nullptr, nullptr};
    const int srcStrides[4] = {stride, 0, 0, 0};
    return sws_scale(scaler.get(), srcPlanes, srcStrides, 0, height, frame->data,
                     frame->linesize) == height;
}

}  // namespace

bool saveBgr24Image(const std::string& path, const uint8_t* data, int width, int height,
                    int stride) {
    Format format{};
    if (!formatForPath(path, format) || !data || width <= 0 || height <= 0 || stride < width * 3)
        return false;

    const AVCodec* codec = avcodec_find_encoder(format.codec);
    if (!codec) return false;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> context(avcodec_alloc_context3(codec));
    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (!context || !frame || !packet) return false;

    context->width = width;
    context->height = height;
    context->pix_fmt = format.pixels;
    context->time_base = AVRational{1, 25};
    if (format.codec == AV_CODEC_ID_MJPEG) {
        // Fixed quantiser 2: a near-lossless capture, as a photo viewer expects.
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 2;
        context->color_range = AVCOL_RANGE_JPEG;
    }
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return false;

    frame->format = format.pixels;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return false;
    frame->pts = 0;
    if (format.codec == AV_CODEC_ID_MJPEG) {
        frame->quality = context->global_quality;
        frame->color_range = AVCOL_RANGE_JPEG;
    }

    if (format.pixels == AV_PIX_FMT_BGR24) {
        av_image_copy_plane(frame->data[0], frame->linesize[0], data, stride, width * 3, height);
    } else if (!convert(data, width, height, stride, frame.get())) {
        return false;
    }

    // An image encoder turns the one frame into the one packet that is the file.
    if (avcodec_send_frame(context.get(), frame.get()) < 0 ||
        avcodec_send_frame(context.get(), nullptr) < 0 ||
        avcodec_receive_packet(context.get(), packet.get()) < 0)
        return false;

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(packet->data, 1, static_cast<size_t>(packet->size), file) ==
                         static_cast<size_t>(packet->size);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
