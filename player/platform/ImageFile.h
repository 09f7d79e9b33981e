#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Saves a top-down BGR24 picture in the format its file extension names
// (case-insensitive): ".jpeg"/".jpg" JPEG, ".png" PNG, ".bmp" BMP.
// Returns false for another extension or when the file cannot be written.
bool saveBgr24Image(const std::string& path, const uint8_t* data, int width, int height,
                    int stride);

}  // namespace platform
