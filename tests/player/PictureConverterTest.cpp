// Queued pictures (planar YUV 4:2:0) turned into the 32-bit pixels that are
// drawn and captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "PictureConverter.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

// A picture of one colour; colour planes of half the size rounded up.
std::vector<uint8_t> filled(int width, int height, uint8_t y, uint8_t cb, uint8_t cr) {
    // Takes its size from libavutil's YUV420P layout with alignment 1, so the colour planes have
    // the size the library uses, (width+1)/2 by (height+1)/2. For 35x21 that is 735 luma bytes
    // plus 2 x 18 x 11 = 396 colour bytes, 1131 in all.
    std::vector<uint8_t> picture(av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, 1));
    const size_t luma = static_cast<size_t>(width) * height;
    // Derived from what remains after luma rather than computed again, so the Cb and Cr planes
    // split that remainder evenly, 198 each in the 35x21 example.
    const size_t chroma = (picture.size() - luma) / 2;
    std::fill(picture.begin(), picture.begin() + luma, y);
    std::fill(picture.begin() + luma, picture.begin() + luma + chroma, cb);
    std::fill(picture.begin() + luma + chroma, picture.end(), cr);
    return picture;
}

// A grey ramp: luma rises from left to right, no colour.
std::vector<uint8_t> ramp(int width, int height) {
    // Cb and Cr at 128 carry no colour, so each converted pixel should come out grey.
    std::vector<uint8_t> picture = filled(width, height, 0, 128, 128);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture[y * width + x] = uint8_t(40 + x * 160 / width);
    return picture;
}

const PictureColour kUntagged;

TEST(PictureConverterTest, EveryPixelIsWrittenAndNothingPastTheRows) {
    // Widths of whole groups of sixteen pixels and not, odd ones, and odd
    // heights (a window of any size gets a picture of its size), drawn into
    // rows that end right after the picture.
    for (int width : {1188, 1189, 1184, 333, 20, 17, 12, 4, 1}) {
        for (int height : {6, 7, 1}) {
            const std::vector<uint8_t> picture = ramp(width, height);
            // The pitch is exactly four bytes a pixel, so each row ends where the next begins and
            // the last row ends at the guard bytes.
            const int pitch = width * 4;
            // The 64 extra bytes are filled with 0xAB and must keep that value; a write past the
            // last row would show there.
            std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * height + 64, 0xAB);
            PictureConverter converter;
            // Brightness and contrast of 50 are the setting the brightness test below takes as its
            // middle.
            ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, kUntagged,
                                          50, 50, pixels.data(), pitch))
                << width << "x" << height;
            for (int y = 0; y < height; ++y) {
                int before = 0;
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = &pixels[y * pitch + x * 4];
                    // With no colour in the picture, the three channels of a pixel may differ by
                    // at most 2.
                    ASSERT_NEAR(p[0], p[1], 2) << width << "x" << height << ": grey at " << x;
                    ASSERT_NEAR(p[1], p[2], 2) << width << "x" << height << ": grey at " << x;
                    // Along a row the green channel must not fall by more than 2, as the luma ramp
                    // only rises.
                    ASSERT_GE(p[1] + 2, before) << width << "x" << height << ": ramp at " << x;
                    before = p[1];
                }
                // A single column is left out, since its luma of 40 is far below the limit. A ramp
                // of width 17 ends at luma 40 + 16*160/17 = 190.
                if (width > 4) {
                    ASSERT_GT(before, 150) << width << ": the right end of line " << y;
                }
            }
            // Only the guard bytes past pitch*height are checked.
            for (size_t i = static_cast<size_t>(pitch) * height; i < pixels.size(); ++i)
                ASSERT_EQ(pixels[i], 0xAB) << width << "x" << height << ": written past the rows";
        }
    }
}

TEST(PictureConverterTest, EveryPixelTakesTheColourSampleOfItsPairs) {
    // Colour samples blue and red in a checker: each pixel shows the sample
    // of its pair of columns and pair of lines, up to an odd last column and
    // line, also for a part of a picture (a window smaller than the picture
    // for a moment).
    struct Case {
        int pictureWidth, pictureHeight, width, height;
    };
    // Each case is the picture's size followed by the output's size. A smaller output is converted
    // from the picture's top-left part; odd sizes leave a last column or line with no pair.
    const Case cases[] = {{35, 21, 35, 21},    {35, 21, 33, 19}, {35, 21, 34, 20},
                          {35, 21, 20, 3},     {33, 1, 33, 1},   {333, 187, 333, 187},
                          {322, 182, 321, 181}};
    for (const Case& c : cases) {
        std::vector<uint8_t> picture = filled(c.pictureWidth, c.pictureHeight, 100, 128, 128);
        uint8_t* planes[4];
        int strides[4];
        // Fills in each plane's start and stride inside the same buffer, with alignment 1 as in
        // filled().
        av_image_fill_arrays(planes, strides, picture.data(), AV_PIX_FMT_YUV420P, c.pictureWidth,
                             c.pictureHeight, 1);
        // Pixels are grouped into 2x2 blocks, and blocks alternate like a checker board. For
        // example, pixel (3,2) is in block (1,1), whose sum 2 is even, so it is blue.
        auto blue = [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; };
        for (int y = 0; y < (c.pictureHeight + 1) / 2; ++y)
            for (int x = 0; x < (c.pictureWidth + 1) / 2; ++x) {
                // Each colour sample is set from the block its pair of pixels falls in. Blue has
                // Cb high and Cr low; red has the opposite.
                planes[1][y * strides[1] + x] = blue(2 * x, 2 * y) ? 220 : 90;
                planes[2][y * strides[2] + x] = blue(2 * x, 2 * y) ? 90 : 220;
            }
        // The output is sized to the window part, not to the whole picture.
        std::vector<uint8_t> pixels(c.width * 4 * c.height, 0);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(picture.data(), c.pictureWidth, c.pictureHeight, c.width,
                                      c.height, kUntagged, 50, 50, pixels.data(), c.width * 4));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const uint8_t* p = &pixels[(y * c.width + x) * 4];
                // Byte 0 is blue and byte 2 is red, as the colour test below reads them. The pixel
                // counts as blue when byte 0 is greater than byte 2.
                ASSERT_EQ(p[0] > p[2], blue(x, y))
                    << c.width << "x" << c.height << " of " << c.pictureWidth << "x"
                    << c.pictureHeight << ": the colour at " << x << "," << y;
            }
    }
}

// Y'CbCr to R'G'B' by the matrix's weights, 0-255.
void expectedRgb(double kr, double kb, bool fullRange, int y, int cb, int cr, double rgb[3]) {
    // Limited range puts black at 16 and white at 235, a span of 219; colour spans 224 around 128.
    // Full range spans 255 for both.
    const double luma = fullRange ? y / 255.0 : (y - 16) / 219.0;
    const double pb = (cb - 128) / (fullRange ? 255.0 : 224.0);
    const double pr = (cr - 128) / (fullRange ? 255.0 : 224.0);
    const double r = luma + 2 * (1 - kr) * pr;
    const double b = luma + 2 * (1 - kb) * pb;
    // Green is solved from Y = kr*R + kg*G + kb*B, with kg = 1 - kr - kb.
    const double g = (luma - kr * r - kb * b) / (1 - kr - kb);
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp((i == 0 ? r : i == 1 ? g : b) * 255, 0.0, 255.0);
}

TEST(PictureConverterTest, ColoursFollowTheStatedMatrixAndRange) {
    struct Case {
        const char* name;
        AVColorSpace matrix;
        bool fullRange;
        double kr, kb;
    };
    const Case cases[] = {
        {"untagged", AVCOL_SPC_UNSPECIFIED, false, 0.299, 0.114},
        {"BT.601", AVCOL_SPC_SMPTE170M, false, 0.299, 0.114},
        {"BT.470 BG, full range", AVCOL_SPC_BT470BG, true, 0.299, 0.114},
        {"BT.709", AVCOL_SPC_BT709, false, 0.2126, 0.0722},
        {"BT.709, full range", AVCOL_SPC_BT709, true, 0.2126, 0.0722},
        {"no table for it", AVCOL_SPC_YCGCO, false, 0.299, 0.114},
    };
    const int samples[][3] = {{120, 90, 170}, {60, 200, 100}, {200, 128, 128}, {235, 60, 200}};
    for (const Case& c : cases) {
        const PictureColour colour{c.matrix, c.fullRange};
        for (const auto& s : samples) {
            // Wide enough for the fast conversion, with an odd last column and line.
            const int width = 37, height = 5;
            const std::vector<uint8_t> picture =
                filled(width, height, uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]));
            std::vector<uint8_t> pixels(width * 4 * height);
            PictureConverter converter;
            ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, colour, 50,
                                          50, pixels.data(), width * 4));
            double rgb[3];
            expectedRgb(c.kr, c.kb, c.fullRange, s[0], s[1], s[2], rgb);
            // The pitch equals width*4, so a flat pixel index works. The last index, 184, is the
            // bottom-right pixel.
            for (int at : {0, 20, width * height - 1}) {
                const uint8_t* p = &pixels[at * 4];
                EXPECT_NEAR(p[2], rgb[0], 3) << c.name << ", Y'CbCr " << s[0] << " " << s[1] << " "
                                             << s[2] << ", red at " << at;
                EXPECT_NEAR(p[1], rgb[1], 3) << c.name << ", Y'CbCr " << s[0] << " " << s[1] << " "
                                             << s[2] << ", green at " << at;
                EXPECT_NEAR(p[0], rgb[2], 3) << c.name << ", Y'CbCr " << s[0] << " " << s[1] << " "
                                             << s[2] << ", blue at " << at;
            }
        }
    }
}

TEST(PictureConverterTest, FullRangeComesFromTheFormatOrTheStatedRange) {
    EXPECT_TRUE(
        PictureColour::of(AV_PIX_FMT_YUVJ420P, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED)
            .fullRange);
    EXPECT_TRUE(
        PictureColour::of(AV_PIX_FMT_YUVJ422P, AVCOL_SPC_BT470BG, AVCOL_RANGE_MPEG).fullRange);
    EXPECT_TRUE(PictureColour::of(AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_JPEG).fullRange);
    EXPECT_FALSE(
        PictureColour::of(AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG).fullRange);
    EXPECT_FALSE(
        PictureColour::of(AV_PIX_FMT_YUV420P, AVCOL_SPC_UNSPECIFIED, AVCOL_RANGE_UNSPECIFIED)
            .fullRange);
    EXPECT_EQ(PictureColour::of(AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG).matrix,
              AVCOL_SPC_BT709);
}

TEST(PictureConverterTest, BrightnessAndContrastApplyToThePixelsInEveryColourTable) {
    const int width = 64, height = 4;
    const std::vector<uint8_t> picture = ramp(width, height);
    for (const PictureColour& colour :
         {kUntagged, PictureColour{AVCOL_SPC_BT709, false}, PictureColour{AVCOL_SPC_BT709, true}}) {
        SCOPED_TRACE(std::string(colour.fullRange ? "full" : "limited") + " range, matrix " +
                     std::to_string(colour.matrix));
        // Uses a fresh converter for each setting and reads the green byte of column x on the
        // first row.
        auto grey = [&](int brightness, int contrast, int x) {
            std::vector<uint8_t> pixels(width * 4 * height);
            PictureConverter converter;
            EXPECT_TRUE(converter.convert(picture.data(), width, height, width, height, colour,
                                          brightness, contrast, pixels.data(), width * 4));
            return int(pixels[x * 4 + 1]);
        };
        // Column 32 of the ramp has luma 40 + 32*160/64 = 120, well inside the range, so changes
        // in either direction can show.
        const int middle = grey(50, 50, 32);
        EXPECT_GT(grey(100, 50, 32), middle + 20);
        EXPECT_LT(grey(0, 50, 32), middle - 20);
        // Contrast is a gain on the luma above black.
        EXPECT_GT(grey(50, 100, 32), middle + 20);
        EXPECT_LT(grey(50, 0, 32), middle - 20);
        // One converter follows a change of the settings from one picture to
        // the next, and keeps the colour table.
        PictureConverter converter;
        std::vector<uint8_t> pixels(width * 4 * height);
        ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, colour, 100, 50,
                                      pixels.data(), width * 4));
        ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, colour, 50, 50,
                                      pixels.data(), width * 4));
        EXPECT_EQ(int(pixels[32 * 4 + 1]), middle);
    }
    // Full range reads the same values lighter than limited range: its black
    // is 0, not 16.
    std::vector<uint8_t> limited(width * 4 * height), full(width * 4 * height);
    PictureConverter converter;
    ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, kUntagged, 50, 50,
                                  limited.data(), width * 4));
    ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height,
                                  PictureColour{AVCOL_SPC_UNSPECIFIED, true}, 50, 50, full.data(),
                                  width * 4));
    // Pixel 0 has luma 40. Limited range gives about (40-16)/219*255 = 28 and full range 40, a gap
    // wider than 5.
    EXPECT_LT(limited[1], full[1] - 5);
}

}  // namespace
