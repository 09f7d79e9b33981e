#include "EngineCommand.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "EngineProtocol.h"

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
    static const std::string opener = protocol::command::kCaptureOpening;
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

// How a command's word is found in the text and what follows it.
enum class Match {
    Whole,     // the text is the word
    Prefix,    // the text starts with the word
    Anywhere,  // the word is anywhere in the text
};
enum class Arguments {
    None,
    Value,        // one number: value
    Rectangle,    // four numbers: x, y, width, height
    SeekMs,       // milliseconds, from the start of the text
    CapturePath,  // a quoted path
};

struct CommandForm {
    const char* word;
    EngineCommand::Kind kind;
    Match match;
    Arguments arguments;
};

// The forms in the order they are tried; the first whose word matches decides,
// even when its values cannot be read (the command is then ignored). A capture
// command names a file path, which may itself contain the words of the other
// commands ("seek", "contrast", ...): it is recognised by its own form before
// the word search, so a snapshot never turns into a seek.
using K = EngineCommand::Kind;
namespace word = protocol::command;
constexpr CommandForm kForms[] = {
    {word::kSpeedUp, K::SpeedUp, Match::Whole, Arguments::None},
    {word::kSpeedDown, K::SpeedDown, Match::Whole, Arguments::None},
    {word::kPause, K::Pause, Match::Whole, Arguments::None},
    {word::kPlayNormal, K::PlayNormal, Match::Whole, Arguments::None},
    {word::kPreOneFrame, K::PreOneFrame, Match::Whole, Arguments::None},
    {word::kOneFrame, K::OneFrame, Match::Whole, Arguments::None},
    {word::kHide, K::Hide, Match::Whole, Arguments::None},
    {word::kShow, K::Show, Match::Whole, Arguments::None},
    {word::kMute, K::Mute, Match::Whole, Arguments::None},
    {word::kCaptureOpening, K::Capture, Match::Prefix, Arguments::CapturePath},
    {word::kSeek, K::Seek, Match::Anywhere, Arguments::SeekMs},
    {word::kBrightness, K::Brightness, Match::Anywhere, Arguments::Value},
    {word::kContrast, K::Contrast, Match::Anywhere, Arguments::Value},
    {word::kCapture, K::Capture, Match::Anywhere, Arguments::CapturePath},
    {word::kVolume, K::Volume, Match::Anywhere, Arguments::Value},
    {word::kMove, K::Move, Match::Anywhere, Arguments::Rectangle},
};

bool matches(const std::string& text, const CommandForm& form) {
    switch (form.match) {
        case Match::Whole:
            return text == form.word;
        case Match::Prefix:
            return text.compare(0, std::strlen(form.word), form.word) == 0;
        case Match::Anywhere:
            return contains(text, form.word);
    }
    return false;
}

// A seek's milliseconds follow its word at the start of the text; a text
// without them seeks to the start.
bool readSeek(const std::string& text, const char* word, long long& us) {
    long long ms = 0;
    const size_t length = std::strlen(word);
    if (text.compare(0, length, word) == 0) {
        const char* at = text.c_str() + length;
        readDecimal(at, 1LL << 40, ms);
    }
    // Beyond any recording, or negative (an unsigned read of it is huge): ignored.
    if (ms < 0 || ms > static_cast<long long>(EngineCommand::kMaxSeekMs)) return false;
    us = ms * 1000;
    return true;
}

// Reads the form's values into the command; false when they cannot be read.
bool readArguments(const std::string& text, const CommandForm& form, EngineCommand& cmd) {
    switch (form.arguments) {
        case Arguments::None:
            return true;
        case Arguments::Value: {
            int* value[] = {&cmd.value};
            return readNumbers(text, form.word, value, 1);
        }
        case Arguments::Rectangle: {
            int* rect[] = {&cmd.x, &cmd.y, &cmd.width, &cmd.height};
            return readNumbers(text, form.word, rect, 4);
        }
        case Arguments::SeekMs:
            return readSeek(text, form.word, cmd.seekUs);
        case Arguments::CapturePath:
            return readCapturePath(text, cmd.path);
    }
    return false;
}

}  // namespace

EngineCommand EngineCommand::parse(const std::string& raw) {
    EngineCommand cmd;
    cmd.stamped = readSentTick(raw, cmd.sentTick);
    // The text ends at its first NUL, as the engine's buffer is read as a C string.
    const std::string text = raw.substr(0, raw.find('\0'));

    for (const CommandForm& form : kForms) {
        if (!matches(text, form)) continue;
        if (readArguments(text, form, cmd)) cmd.kind = form.kind;
        return cmd;
    }
    return cmd;
}
