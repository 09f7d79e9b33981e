/*
 * Turns the engine's arguments into its settings: toSlots copies them into the fixed slot table,
 * parse looks at every slot for a switch and takes the slot after it as its value, and
 * readLeadingDecimal turns that value into a number. Since every slot is checked, a value slot
 * holding a switch's word acts as that switch too.
 */
#include "EngineCommandLine.h"

#include <cctype>
#include <climits>

#include "EngineRules.h"

int64_t readLeadingDecimal(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits past a tenth of INT64_MAX are consumed but no longer added, so the value cannot
        // overflow.
        if (value < INT64_MAX / 10) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

EngineCommandLine::Slots EngineCommandLine::toSlots(int argc, const char* const* argv) {
    Slots slots;
    // Arguments beyond the 30 slots are dropped, as the slot table holds no more.
    for (int i = 0; i < argc && i < kSlots; ++i) slots[i] = argv[i] ? argv[i] : "";
    return slots;
}

EngineCommandLine EngineCommandLine::parse(const Slots& s) {
    EngineCommandLine c;
    for (int i = 0; i < kSlots; ++i) {
        // A switch in the last slot has no value slot: its value reads as empty.
        const std::string value = i + 1 < kSlots ? s[i + 1] : std::string();
        const int32_t number = static_cast<int32_t>(readLeadingDecimal(value));
        if (s[i] == "-seektime") {
            c.seekTarget = number;
        } else if (s[i] == "-full") {
            c.fullScreen = true;
        } else if (s[i] == "-x") {
            c.windowX = number;
            // The order decides full screen: "-full -x 0" ends windowed, "-x 0 -full" full screen.
            c.fullScreen = false;
        } else if (s[i] == "-y") {
            c.windowY = number;
            c.fullScreen = false;
        } else if (s[i] == "-width") {
            c.windowWidth = number;
        } else if (s[i] == "-height") {
            c.windowHeight = number;
        } else if (s[i] == "-filename") {
            c.mediaPath = value;
        } else if (s[i] == "-vol") {
            c.volumeGiven = true;
            // Volumes above 78 become 78 before the gain is derived, e.g. "-vol 90" gives
            // tan(0.78).
            c.volume = number >= 78 ? 78 : number;
            c.gain = rules::gainForVolume(c.volume);
        } else if (s[i] == "-wid") {
            c.ownerGiven = true;
            c.ownerWindow = static_cast<unsigned long>(readLeadingDecimal(value));
        } else if (s[i] == "-held") {
            c.held = true;
        } else if (s[i] == "-awaitfile") {
            c.awaitFile = true;
        }
    }
    return c;
}
