/*
 * Checks platform::saveImage, which writes a 32-bit BGRx pixel buffer with a row stride to a file
 * whose format follows the extension, matched without regard to case (JPEG, PNG, BMP). Each saved
 * file's leading bytes are compared with the case's signature. The file is then decoded back
 * through FFmpeg, and the centre colour of each quadrant is compared, with slack only for JPEG.
 * Further tests check that unknown extensions, missing folders, relative or climbing paths and
 * symbolic links are refused without creating anything, that an existing file is replaced whole,
 * and that no temporary files remain. Every test works in its own fresh folder, which is removed
 * afterwards.
 */
#include "platform/ImageFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Kept as ints so EXPECT_NEAR compares them with the decoded bytes as plain numbers.
struct Bgr {
    int b, g, r;
};

// A picture of four coloured quadrants in 32-bit pixels (B, G, R, unused),
// rows padded past the pixels.
struct Picture {
    int width, height, stride;
    std::vector<uint8_t> data;
    // Index 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right, as the constructor picks
    // them. Every channel differs between quadrants, so a swapped channel or quadrant shows up.
    Bgr quadrant[4] = {{20, 40, 220}, {30, 200, 40}, {210, 60, 20}, {235, 235, 235}};

    Picture(int w, int h)
        : width(w), height(h), stride(w * 4 + 12), data(size_t(stride) * h, 0xAB) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A row in the lower half adds 2 and a column in the right half adds 1. For 75x41
                // the lower half starts at row 20 and the right half at column 37.
                const Bgr& c = quadrant[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)];
                uint8_t* p = &data[size_t(y) * stride + size_t(x) * 4];
                p[0] = uint8_t(c.b);
                p[1] = uint8_t(c.g);
                p[2] = uint8_t(c.r);
            }
    }
};

// Reads an image file back to top-down BGR24 with FFmpeg's own demuxer and decoder.
bool decode(const std::string& path, int& width, int& height, std::vector<uint8_t>& bgr) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    bool ok = false;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Only a single-stream file is accepted. One packet is read, the decoder is flushed with a
    // null packet, and the first frame is taken, which suffices for a still image.
    if (avformat_find_stream_info(format, nullptr) >= 0 && format->nb_streams == 1) {
        const AVCodecParameters* par = format->streams[0]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
        codec = avcodec_alloc_context3(decoder);
        if (decoder && avcodec_parameters_to_context(codec, par) >= 0 &&
            avcodec_open2(codec, decoder, nullptr) >= 0 && av_read_frame(format, packet) >= 0 &&
            avcodec_send_packet(codec, packet) >= 0 && avcodec_send_packet(codec, nullptr) >= 0 &&
            avcodec_receive_frame(codec, frame) >= 0) {
            width = frame->width;
            height = frame->height;
            bgr.assign(size_t(width) * height * 3, 0);
            // Input and output have the same size, so the flags only shape the colour conversion.
            // Point sampling, accurate rounding and full horizontal chroma keep each decoded
            // colour close to what was stored.
            SwsContext* sws = sws_getContext(
                width, height, AVPixelFormat(frame->format), width, height, AV_PIX_FMT_BGR24,
                SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
            uint8_t* dst[4] = {bgr.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {width * 3, 0, 0, 0};
            // sws_scale returns the height of the slice it wrote, so success means every row was
            // converted.
            ok = sws &&
                 sws_scale(sws, frame->data, frame->linesize, 0, height, dst, dstStride) == height;
            sws_freeContext(sws);
        }
    }
    // The frees run on every path, including an early failure where codec is still null.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return ok;
}

std::string firstBytes(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(&bytes[0], std::streamsize(n));
    // gcount trims the string to what was actually read, so a file shorter than the signature
    // gives a shorter string that cannot match.
    return bytes.substr(0, size_t(in.gcount()));
}

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern then holds the new folder's path.
        char pattern[] = "/tmp/velmor-image-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
    std::string folder_;
};

}  // namespace

TEST_F(ImageFileTest, SavesTheFormatTheExtensionNamesWithItsColours) {
    struct Case {
        const char* name;
        std::string magic;
        // JPEG is lossy and gets 12 levels of slack per channel; PNG and BMP must give the colours
        // back exactly.
        int tolerance;
    } cases[] = {
        {"capture.jpeg", "\xFF\xD8\xFF", 12},
        {"capture.JPG", "\xFF\xD8\xFF", 12},
        {"capture.png", "\x89PNG", 0},
        {"capture.Png", "\x89PNG", 0},
        {"capture.bmp", "BM", 0},
        {"odd.jpeg", "\xFF\xD8\xFF", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An odd size as well: a capture has the window's size, whatever it is.
        const Picture picture =
            std::string(c.name).rfind("odd", 0) == 0 ? Picture(75, 41) : Picture(160, 96);
        const std::string path = folder_ + "/" + c.name;
        ASSERT_TRUE(platform::saveImage(path, picture.data.data(), picture.width, picture.height,
                                        picture.stride));
        EXPECT_EQ(firstBytes(path, c.magic.size()), c.magic);

        int width = 0, height = 0;
        std::vector<uint8_t> bgr;
        ASSERT_TRUE(decode(path, width, height, bgr));
        ASSERT_EQ(width, picture.width);
        ASSERT_EQ(height, picture.height);
        for (int q = 0; q < 4; ++q) {
            // Samples the centre of each quadrant, away from the borders where JPEG blends
            // colours. For 160x96, quadrant 3 gives x 120 and y 72.
            const int x = (q % 2 ? 3 : 1) * width / 4;
            const int y = (q / 2 ? 3 : 1) * height / 4;
            const uint8_t* p = &bgr[(size_t(y) * width + x) * 3];
            const Bgr& want = picture.quadrant[q];
            EXPECT_NEAR(p[0], want.b, c.tolerance) << "blue of quadrant " << q;
            EXPECT_NEAR(p[1], want.g, c.tolerance) << "green of quadrant " << q;
            EXPECT_NEAR(p[2], want.r, c.tolerance) << "red of quadrant " << q;
        }
    }
}

TEST_F(ImageFileTest, RefusesOtherExtensionsAndUnwritablePaths) {
    const Picture picture(32, 16);
    // The names cover an unlisted extension, no extension, an empty extension, a parent folder
    // that does not exist but looks like an image, a final extension after an image one, and a
    // missing parent folder.
    for (const std::string name : {"capture.gif", "capture", "capture.", "dir.png/capture",
                                   "capture.png.txt", "missing/capture.png"}) {
        SCOPED_TRACE(name);
        const std::string path = folder_ + "/" + name;
        EXPECT_FALSE(platform::saveImage(path, picture.data.data(), picture.width, picture.height,
                                         picture.stride));
        // A failing access shows no file was left at the path.
        EXPECT_NE(access(path.c_str(), F_OK), 0);
    }
}

TEST_F(ImageFileTest, WritesOnlyAbsolutePathsAndNeverThroughALink) {
    const Picture picture(32, 16);
    auto save = [&](const std::string& path) {
        return platform::saveImage(path, picture.data.data(), picture.width, picture.height,
                                   picture.stride);
    };
    auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    // A file that a link at the capture's name points to stays as it was,
    // and so does the link; a dangling link makes no file either.
    const std::string victim = folder_ + "/victim.txt";
    // The temporary stream writes its text and closes at the end of the statement.
    std::ofstream(victim) << "precious";
    ASSERT_EQ(symlink(victim.c_str(), (folder_ + "/link_ch0.jpeg").c_str()), 0);
    // Saving to a link's name must fail instead of writing through it to the file it points to.
    EXPECT_FALSE(save(folder_ + "/link_ch0.jpeg"));
    EXPECT_EQ(contents(victim), "precious");
    struct stat st {};
    ASSERT_EQ(lstat((folder_ + "/link_ch0.jpeg").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The link points at made.png, which does not exist, so following it would create a file.
    ASSERT_EQ(symlink((folder_ + "/made.png").c_str(), (folder_ + "/dangling.png").c_str()), 0);
    EXPECT_FALSE(save(folder_ + "/dangling.png"));
    EXPECT_NE(access((folder_ + "/made.png").c_str(), F_OK), 0);

    // Relative paths and paths that climb out of a folder are refused.
    mkdir((folder_ + "/sub").c_str(), 0700);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir((folder_ + "/sub").c_str()), 0);
    // The first two paths resolve against sub as the working directory. The last two are absolute
    // but contain "..", and one of them names a folder.
    for (const std::string& path : {std::string("relative.png"), std::string("../climbed.png"),
                                    folder_ + "/sub/../climbed.png", folder_ + "/sub/.."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(save(path));
    }
    ASSERT_EQ(chdir(previous), 0);
    // Neither a file in sub nor one climbed to in the parent folder may exist.
    for (const char* name : {"/sub/relative.png", "/climbed.png"})
        EXPECT_NE(access((folder_ + name).c_str(), F_OK), 0) << name;

    // An existing file is replaced whole by the new picture.
    const std::string existing = folder_ + "/again.bmp";
    // Far larger than a 32x16 BMP, so a smaller size after the save shows the file was replaced
    // rather than overwritten in place with the old tail left.
    std::ofstream(existing) << std::string(100000, 'x');
    ASSERT_TRUE(save(existing));
    EXPECT_EQ(firstBytes(existing, 2), "BM");
    EXPECT_LT(contents(existing).size(), 100000u);

    // Nothing else was left in the folder: no half-written or temporary files.
    std::vector<std::string> names;
    // ls -A also lists names starting with a dot, so a hidden temporary file would show. Its
    // sorted output is compared with the expected list.
    FILE* list = popen(("ls -A '" + folder_ + "'").c_str(), "r");
    char line[512];
    while (list && fgets(line, sizeof line, list))
        names.push_back(std::string(line, strcspn(line, "\n")));
    if (list) pclose(list);
    const std::vector<std::string> expected = {"again.bmp", "dangling.png", "link_ch0.jpeg", "sub",
                                               "victim.txt"};
    EXPECT_EQ(names, expected);
}
