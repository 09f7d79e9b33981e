#include "EngineCommand.h"

#include <cstdio>
#include <cstring>

namespace {

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// The text between `capture "` and the next double quote. False when there is
// no closing quote or the path would not fit the capture path buffer: a cut
// path would write the picture somewhere the viewer never asked for.
bool readCapturePath(const std::string& text, std::string& path) {
    static const std::string opener = "capture \"";
    const size_t start = text.find(opener);
    if (start == std::string::npos) return false;
    const size_t begin = start + opener.size();
    const size_t end = text.find('"', begin);
    if (end == std::string::npos) return false;
    if (end == begin) return false;
    path = text.substr(begin, end - begin);
    // Counted in characters: UTF-8 continuation bytes do not start one.
    size_t characters = 0;
    for (unsigned char ch : path)
        if ((ch & 0xC0) != 0x80) ++characters;
    return characters <= EngineCommand::kMaxCapturePath;
}

}  // namespace

EngineCommand EngineCommand::parse(const std::string& raw) {
    // The text ends at its first NUL, as the engine's buffer is read as a C string.
    const std::string text = raw.substr(0, raw.find('\0'));
    const char* c = text.c_str();
    EngineCommand cmd;

    if (text == "speedUp") { cmd.kind = Kind::SpeedUp; return cmd; }
    if (text == "speedDown") { cmd.kind = Kind::SpeedDown; return cmd; }
    if (text == "pause") { cmd.kind = Kind::Pause; return cmd; }
    if (text == "playnormal") { cmd.kind = Kind::PlayNormal; return cmd; }
    if (text == "preOneFrame") { cmd.kind = Kind::PreOneFrame; return cmd; }
    if (text == "oneFrame") { cmd.kind = Kind::OneFrame; return cmd; }
    if (text == "hide") { cmd.kind = Kind::Hide; return cmd; }
    if (text == "show") { cmd.kind = Kind::Show; return cmd; }

    // A capture command names a file path, which may itself contain the words
    // of the other commands ("seek", "contrast", ...): it is recognised by its
    // own form before the word search, so a snapshot never turns into a seek.
    if (text.compare(0, 9, "capture \"") == 0) {
        if (readCapturePath(text, cmd.path)) cmd.kind = Kind::Capture;
        return cmd;
    }

    if (contains(text, "seek")) {
        unsigned long ms = 0;  // a text without a number seeks to the start
        std::sscanf(c, "seek %lu", &ms);
        if (ms > kMaxSeekMs) return cmd;  // beyond any recording: ignored
        cmd.kind = Kind::Seek;
        cmd.seekUs = static_cast<long long>(ms) * 1000;
        return cmd;
    }
    if (contains(text, "brightness")) {
        if (std::sscanf(c, "brightness %d", &cmd.value) == 1) cmd.kind = Kind::Brightness;
        return cmd;
    }
    if (contains(text, "contrast")) {
        if (std::sscanf(c, "contrast %d", &cmd.value) == 1) cmd.kind = Kind::Contrast;
        return cmd;
    }
    if (contains(text, "capture")) {
        if (readCapturePath(text, cmd.path)) cmd.kind = Kind::Capture;
        return cmd;
    }
    if (contains(text, "volume")) {
        if (std::sscanf(c, "volume %d", &cmd.value) == 1) cmd.kind = Kind::Volume;
        return cmd;
    }
    if (text == "mute") { cmd.kind = Kind::Mute; return cmd; }
    if (contains(text, "move")) {
        if (std::sscanf(c, "move %d %d %d %d", &cmd.x, &cmd.y, &cmd.width, &cmd.height) == 4)
            cmd.kind = Kind::Move;
        return cmd;
    }
    return cmd;
}
