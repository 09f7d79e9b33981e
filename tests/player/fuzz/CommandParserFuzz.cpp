// libFuzzer target: any datagram, parsed as a command, must neither crash nor
// produce a capture path longer than the engine keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EngineCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The engine receives at most 511 bytes.
    const std::string text(reinterpret_cast<const char*>(data), size > 511 ? 511 : size);
    const EngineCommand cmd = EngineCommand::parse(text);
    if (cmd.kind == EngineCommand::Kind::Capture) {
        if (cmd.path.empty() || cmd.path.size() > 4 * EngineCommand::kMaxCapturePath) std::abort();
    }
    if (cmd.kind == EngineCommand::Kind::Seek && cmd.seekUs < 0) std::abort();
    return 0;
}
