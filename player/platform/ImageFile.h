#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Saves a top-down picture of 32-bit pixels (B, G, R and an unused byte, the
// engine's pixels as shown) in the format its file extension names
// (case-insensitive): ".jpeg"/".jpg" JPEG, ".png" PNG, ".bmp" BMP.
// Only an absolute path without ".." is written, and never through a symbolic
// link at its name: the file is written beside it and renamed into place.
// Returns false for another extension, a refused path or when the file cannot
// be written; nothing is left behind then.
bool saveImage(const std::string& path, const uint8_t* data, int width, int height, int stride);

}  // namespace platform
