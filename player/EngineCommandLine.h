#pragma once
#include <array>
#include <cstdint>
#include <string>

// The engine's command line as the viewer writes it. The arguments are copied
// into 30 slots (slot 0 is the program) and every slot is compared whole with
// the switches; a match takes the next slot as its value, the last one wins.
struct EngineCommandLine {
    static constexpr int kSlots = 30;
    using Slots = std::array<std::string, kSlots>;

    int64_t seekTarget = 0;  // microseconds, stored only
    bool fullScreen = false;
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    std::string mediaPath;
    bool volumeGiven = false;
    int volume = 79;
    float gain = 1.0f;
    unsigned long ownerWindow = 0;  // "-wid", read by the view
    bool ownerGiven = false;
    // "-held": held at its first picture from the start, as by a "pause"
    // stamped with its start, which the viewer answers with one "pause" to
    // both engines once both have said that picture is ready.
    bool held = false;
    // "-awaitfile": the recording is still being copied and appears under its
    // name whole, once copied; the engine waits for it.
    bool awaitFile = false;

    static Slots toSlots(int argc, const char* const* argv);
    static EngineCommandLine parse(const Slots& slots);
    static EngineCommandLine parse(int argc, const char* const* argv) {
        return parse(toSlots(argc, argv));
    }
};

// Reads the decimal at the start of a value: optional blanks and sign, then
// the leading digits, whatever follows them; 0 when there are none, so a
// malformed value never stops the engine from starting.
int64_t readLeadingDecimal(const std::string& text);
