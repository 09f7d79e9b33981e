#pragma once
// The engine object in the test process, on a recording, in a 320x180 window.
#include <memory>
#include <string>

#include "EngineCommandLine.h"
#include "KV_Dialog.h"

inline std::unique_ptr<KV_Dialog> openEngine(const std::string& path) {
    EngineCommandLine c;
    c.mediaPath = path;
    c.windowWidth = 320;
    c.windowHeight = 180;
    return std::make_unique<KV_Dialog>(c);
}
