#include "EngineCommand.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace {

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Reads a signed decimal at `at` (blanks first), as "%d" would, but a number
// beyond the range becomes its nearest end instead of undefined behaviour.
bool readDecimal(const char*& at, long long limit, long long& value) {
    while (std::isspace(static_cast<unsigned char>(*at))) ++at;
    const char* p = at;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p < '0' || *p > '9') return false;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) magnitude = std::min(magnitude * 10 + (*p - '0'), limit);
    value = negative ? -magnitude : magnitude;
    at = p;
    return true;
}

bool readInt(const char*& at, int& value) {
    long long v = 0;
    if (!readDecimal(at, 1LL << 32, v)) return false;
    value = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
    return true;
}

// The text starts with the word and goes on with the given count of numbers,
// each after optional blanks (as "<word> %d %d..." reads it).
bool readNumbers(const std::string& text, const char* word, int* values[], int count) {
    const size_t length = std::strlen(word);
    if (text.compare(0, length, word) != 0) return false;
    const char* at = text.c_str() + length;
    for (int i = 0; i < count; ++i)
        if (!readInt(at, *values[i])) return false;
    return true;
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

// The send moment after the text's NUL: decimal digits only, within 32 bits.
bool readSentTick(const std::string& raw, unsigned int& tick) {
    const size_t nul = raw.find('\0');
    if (nul == std::string::npos || nul + 1 >= raw.size() || raw.size() - nul - 1 > 10)
        return false;
    unsigned long long value = 0;
    for (size_t i = nul + 1; i < raw.size(); ++i) {
        if (raw[i] < '0' || raw[i] > '9') return false;
        value = value * 10 + static_cast<unsigned>(raw[i] - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    tick = static_cast<unsigned int>(value);
    return true;
}

}  // namespace

EngineCommand EngineCommand::parse(const std::string& raw) {
    EngineCommand cmd;
    cmd.stamped = readSentTick(raw, cmd.sentTick);
    // The text ends at its first NUL, as the engine's buffer is read as a C string.
    const std::string text = raw.substr(0, raw.find('\0'));

    if (text == "speedUp") {
        cmd.kind = Kind::SpeedUp;
        return cmd;
    }
    if (text == "speedDown") {
        cmd.kind = Kind::SpeedDown;
        return cmd;
    }
    if (text == "pause") {
        cmd.kind = Kind::Pause;
        return cmd;
    }
    if (text == "playnormal") {
        cmd.kind = Kind::PlayNormal;
        return cmd;
    }
    if (text == "preOneFrame") {
        cmd.kind = Kind::PreOneFrame;
        return cmd;
    }
    if (text == "oneFrame") {
        cmd.kind = Kind::OneFrame;
        return cmd;
    }
    if (text == "hide") {
        cmd.kind = Kind::Hide;
        return cmd;
    }
    if (text == "show") {
        cmd.kind = Kind::Show;
        return cmd;
    }

    // A capture command names a file path, which may itself contain the words
    // of the other commands ("seek", "contrast", ...): it is recognised by its
    // own form before the word search, so a snapshot never turns into a seek.
    if (text.compare(0, 9, "capture \"") == 0) {
        if (readCapturePath(text, cmd.path)) cmd.kind = Kind::Capture;
        return cmd;
    }

    if (contains(text, "seek")) {
        long long ms = 0;  // a text without a number seeks to the start
        const char* at = text.c_str();
        if (text.compare(0, 4, "seek") == 0) {
            at += 4;
            readDecimal(at, 1LL << 40, ms);
        }
        // Beyond any recording, or negative (an unsigned read of it is huge): ignored.
        if (ms < 0 || ms > static_cast<long long>(kMaxSeekMs)) return cmd;
        cmd.kind = Kind::Seek;
        cmd.seekUs = static_cast<long long>(ms) * 1000;
        return cmd;
    }
    int* value[] = {&cmd.value};
    if (contains(text, "brightness")) {
        if (readNumbers(text, "brightness", value, 1)) cmd.kind = Kind::Brightness;
        return cmd;
    }
    if (contains(text, "contrast")) {
        if (readNumbers(text, "contrast", value, 1)) cmd.kind = Kind::Contrast;
        return cmd;
    }
    if (contains(text, "capture")) {
        if (readCapturePath(text, cmd.path)) cmd.kind = Kind::Capture;
        return cmd;
    }
    if (contains(text, "volume")) {
        if (readNumbers(text, "volume", value, 1)) cmd.kind = Kind::Volume;
        return cmd;
    }
    if (text == "mute") {
        cmd.kind = Kind::Mute;
        return cmd;
    }
    if (contains(text, "move")) {
        int* rect[] = {&cmd.x, &cmd.y, &cmd.width, &cmd.height};
        if (readNumbers(text, "move", rect, 4)) cmd.kind = Kind::Move;
        return cmd;
    }
    return cmd;
}
