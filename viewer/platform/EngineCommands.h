#pragma once

// Every command text the viewer sends to an engine, and the datagram that
// carries one. The engine compares the first eight and "mute" whole and finds
// the others by their word, reading the numbers that follow.

#include <QByteArray>
#include <QString>

class QRect;

namespace engine {

QString pause();        // toggles pause and play
QString playNormal();   // back to normal speed and play
QString speedUp();      // twice as fast, up to four times
QString speedDown();    // half as fast, down to normal
QString preOneFrame();  // enter single stepping
QString oneFrame();     // one picture on
QString show();
QString hide();
QString mute();  // toggles the sound
QString seek(qint64 ms);
QString volume(int value);
QString brightness(int value);
QString contrast(int value);
// "move" command that puts an engine window over a video area; the area's
// geometry is relative to the window. Without size the engine keeps its size.
QString move(const QRect& windowGeometry, const QRect& areaGeometry, bool withSize);
// Saves the engine's current picture to the path (in the picture format of
// its extension).
QString capture(const QString& path);

// The command as UTF-8 (file names on Linux are UTF-8; Latin-1 would corrupt
// any other character of a capture path). With a moment (the engine tick
// count, as text) it follows the command after a NUL: the engines read the
// command up to the NUL and act as of that moment.
QByteArray datagram(const QString& command, const QByteArray& moment = QByteArray());

}  // namespace engine
