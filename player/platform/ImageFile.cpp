#include "platform/ImageFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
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

// Fills the frame from the picture in the encoder's pixel format.
bool convert(const uint8_t* data, AVPixelFormat source, int width, int height, int stride,
             AVFrame* frame) {
    // Accurate rounding and full chroma interpolation: the fast path gives
    // visibly washed-out colours in JPEG's full-range YUV.
    std::unique_ptr<SwsContext, ScalerDeleter> scaler(sws_getContext(
        width, height, source, width, height, static_cast<AVPixelFormat>(frame->format),
        SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT | SWS_FULL_CHR_H_INP, nullptr, nullptr,
        nullptr));
    if (!scaler) return false;
    const uint8_t* srcPlanes[4] = {data, nullptr, nullptr, nullptr};
    const int srcStrides[4] = {stride, 0, 0, 0};
    return sws_scale(scaler.get(), srcPlanes, srcStrides, 0, height, frame->data,
                     frame->linesize) == height;
}

// Only an absolute path that climbs out of no folder names the file a
// capture may write: a relative one would land wherever the engine happens
// to run.
bool acceptablePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return path.back() != '/';
}

// The target may be a new name or a regular file; a symbolic link there
// (even a dangling one) or anything else is refused, never followed.
bool targetMayBeReplaced(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

// Writes the bytes to a new file beside the target and renames it into place,
// so that a failed capture leaves nothing behind and a link put at the name
// meanwhile is replaced, not written through.
bool writeWhole(const std::string& path, const uint8_t* data, size_t size) {
    if (!acceptablePath(path) || !targetMayBeReplaced(path)) return false;
    const size_t slash = path.find_last_of('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(counter++) + ".part";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool saveImage(const std::string& path, const uint8_t* data, int width, int height, int stride) {
    Format format{};
    if (!formatForPath(path, format) || !data || width <= 0 || height <= 0 || stride < width * 4)
        return false;
    if (!acceptablePath(path) || !targetMayBeReplaced(path)) return false;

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

    // No file format stores the shown pixels as they are: each is converted.
    if (!convert(data, AV_PIX_FMT_BGR0, width, height, stride, frame.get())) return false;

    // An image encoder turns the one frame into the one packet that is the file.
    if (avcodec_send_frame(context.get(), frame.get()) < 0 ||
        avcodec_send_frame(context.get(), nullptr) < 0 ||
        avcodec_receive_packet(context.get(), packet.get()) < 0)
        return false;

    return writeWhole(path, packet->data, static_cast<size_t>(packet->size));
}

}  // namespace platform
