#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Saves a top-down BGR24 picture in the format its file extension names
// (case-insensitive): ".jpeg"/".jpg" JPEG, ".png" PNG, ".bmp" BMP.
// Only an absolute path without ".." is written, and never through a symbolic
// link at its name: the file is written beside it and renamed into place.
// Returns false for another extension, a refused path or when the file cannot
// be written; nothing is left behind then.
bool saveBgr24Image(const std::string& path, const uint8_t* data, int width, int height,
                    int stride);

// Byte order of the pixels handed to saveImage.
enum class PixelLayout {
    Bgr24,   // B, G, R
    Bgrx32,  // B, G, R and an unused byte
};

// The same for pictures of either layout.
bool saveImage(const std::string& path, const uint8_t* data, int width, int height, int stride,
               PixelLayout layout);

}  // namespace platform
