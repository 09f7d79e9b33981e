/*
 * Builds the engine's text commands from the protocol's command words, appending numeric arguments
 * after a blank, and packs a command with an optional moment into a datagram.
 */
#include "EngineCommands.h"

#include <QRect>

#include "EngineProtocol.h"

namespace engine {

namespace command = protocol::command;

namespace {

// The command words are plain C strings, read as Latin-1.
QString word(const char* text) { return QString::fromLatin1(text); }
// The word, a blank and the place of one value.
QString withValue(const char* text) { return word(text) + QStringLiteral(" %1"); }

}  // namespace

QString pause() { return word(command::kPause); }
QString playNormal() { return word(command::kPlayNormal); }
QString speedUp() { return word(command::kSpeedUp); }
QString speedDown() { return word(command::kSpeedDown); }
QString preOneFrame() { return word(command::kPreOneFrame); }
QString oneFrame() { return word(command::kOneFrame); }
QString show() { return word(command::kShow); }
QString hide() { return word(command::kHide); }
QString mute() { return word(command::kMute); }

// Example: seek(1500) gives the seek word followed by " 1500".
QString seek(qint64 ms) { return withValue(command::kSeek).arg(ms); }
QString volume(int value) { return withValue(command::kVolume).arg(value); }
QString brightness(int value) { return withValue(command::kBrightness).arg(value); }
QString contrast(int value) { return withValue(command::kContrast).arg(value); }

// Screen position is the window origin plus the area's offset within it. Example: window at (100,
// 50), area at (10, 20) sized 640×360 gives "… 110 70 640 360"; without size the last two are 0.
QString move(const QRect& windowGeometry, const QRect& areaGeometry, bool withSize) {
    const int x = windowGeometry.x() + areaGeometry.x();
    const int y = windowGeometry.y() + areaGeometry.y();
    const QString form = word(command::kMove) + QStringLiteral(" %1 %2 %3 %4");
    if (!withSize) return form.arg(x).arg(y).arg(0).arg(0);
    return form.arg(x).arg(y).arg(areaGeometry.width()).arg(areaGeometry.height());
}

// The path goes as it is between the opening word and a closing double quote.
QString capture(const QString& path) {
    return word(command::kCaptureOpening) + path + QLatin1Char('"');
}

// The command as UTF-8; a given moment follows a NUL byte, so the two split at the first NUL. An
// empty moment sends the command alone.
QByteArray datagram(const QString& command, const QByteArray& moment) {
    QByteArray data = command.toUtf8();
    if (!moment.isEmpty()) data.append('\0').append(moment);
    return data;
}

}  // namespace engine
