// Queued pictures (planar YUV 4:2:0) turned into the 32-bit pixels that are
// drawn and captured.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PictureConverter.h"

namespace {

// A grey ramp: luma rises from left to right, no colour.
std::vector<uint8_t> ramp(int width, int height) {
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height / 2 * 3, 128);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture[y * width + x] = uint8_t(40 + x * 160 / width);
    return picture;
}

TEST(PictureConverterTest, EveryColumnIsWrittenAndNothingPastTheRows) {
    // Widths of whole groups of sixteen pixels and not (a window 1189 wide
    // gets 1188), drawn into rows that end right after the picture.
    for (int width : {1188, 1184, 20, 12, 4}) {
        const int height = 6;
        const std::vector<uint8_t> picture = ramp(width, height);
        const int pitch = width * 4;
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * height + 64, 0xAB);
        PictureConverter converter;
        ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, 50, 50,
                                      pixels.data(), pitch))
            << width;
        for (int y = 0; y < height; ++y) {
            int before = 0;
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &pixels[y * pitch + x * 4];
                ASSERT_NEAR(p[0], p[1], 2) << width << ": grey at " << x;
                ASSERT_NEAR(p[1], p[2], 2) << width << ": grey at " << x;
                ASSERT_GE(p[1], before) << width << ": the ramp at " << x;
                before = p[1];
            }
            ASSERT_GT(before, 150) << width << ": the right end of line " << y;
        }
        for (size_t i = static_cast<size_t>(pitch) * height; i < pixels.size(); ++i)
            ASSERT_EQ(pixels[i], 0xAB) << width << ": written past the picture";
    }
}

TEST(PictureConverterTest, BrightnessAndContrastApplyToThePixels) {
    const int width = 64, height = 4;
    const std::vector<uint8_t> picture = ramp(width, height);
    auto grey = [&](int brightness, int contrast, int x) {
        std::vector<uint8_t> pixels(width * 4 * height);
        PictureConverter converter;
        EXPECT_TRUE(converter.convert(picture.data(), width, height, width, height, brightness,
                                      contrast, pixels.data(), width * 4));
        return int(pixels[x * 4 + 1]);
    };
    const int middle = grey(50, 50, 32);
    EXPECT_GT(grey(100, 50, 32), middle + 20);
    EXPECT_LT(grey(0, 50, 32), middle - 20);
    // Contrast is a gain on the luma above black.
    EXPECT_GT(grey(50, 100, 32), middle + 20);
    EXPECT_LT(grey(50, 0, 32), middle - 20);
    // One converter follows a change of the settings from one picture to the next.
    PictureConverter converter;
    std::vector<uint8_t> pixels(width * 4 * height);
    ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, 100, 50,
                                  pixels.data(), width * 4));
    ASSERT_TRUE(converter.convert(picture.data(), width, height, width, height, 50, 50,
                                  pixels.data(), width * 4));
    EXPECT_EQ(int(pixels[32 * 4 + 1]), middle);
}

}  // namespace
