#pragma once
#include <string>

// One command datagram from the viewer, parsed. The first eight commands and
// "mute" are compared whole; the others are found anywhere in the text, in a
// fixed order, and their numbers read from the start of the text.
//
// The text ends at the datagram's end or at a NUL. After a NUL the viewer may
// add the moment it sent the command, as decimal milliseconds of the system's
// monotonic clock cut to 32 bits (the engine's tick count): the same moment
// for both engines, however late either one reads it.
struct EngineCommand {
    enum class Kind {
        None,  // matches nothing, or its values could not be read: ignored
        SpeedUp,
        SpeedDown,
        Pause,
        PlayNormal,
        PreOneFrame,
        OneFrame,
        Hide,
        Show,
        Seek,
        Brightness,
        Contrast,
        Capture,
        Volume,
        Mute,
        Move,
    };

    Kind kind = Kind::None;
    long long seekUs = 0;                     // Seek: target in microseconds
    int value = 0;                            // Brightness, Contrast, Volume
    int x = 0, y = 0, width = 0, height = 0;  // Move
    std::string path;                         // Capture
    bool stamped = false;                     // the send moment was given:
    unsigned int sentTick = 0;                // its tick count

    // The longest capture path kept, in characters.
    static constexpr size_t kMaxCapturePath = 127;
    // The largest seek target, in milliseconds, whose microseconds fit 32 bits.
    static constexpr unsigned long kMaxSeekMs = 2147483;

    static EngineCommand parse(const std::string& text);
};
