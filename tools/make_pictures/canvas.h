// Drawing helpers shared by the viewer's pictures: the palette, fonts, fitted
// labels and the vector symbols of the buttons.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace pictures {

enum class Lang { Ko, En, Ja };

namespace colour {
const QColor background(23, 23, 23);
const QColor panel(30, 30, 30);
const QColor raised(40, 40, 40);
const QColor edge(62, 62, 62);
const QColor orange(0xfe, 0x91, 0x00);
const QColor orangeLight(0xff, 0xb3, 0x40);
const QColor orangeDark(0xd8, 0x76, 0x00);
const QColor green(0x7f, 0xb7, 0x00);
const QColor text(240, 240, 240);
const QColor textGrey(165, 165, 165);
const QColor textDim(110, 110, 110);
}  // namespace colour

// Noto Sans CJK in the face that suits the language (Korean face for Korean
// and Latin words, Japanese face for Japanese).
QFont uiFont(Lang lang, int pixelSize, bool bold = true);

// True when the installed fonts are the Noto CJK faces the pictures need.
bool fontsAvailable(QString* missing);

// Draws one line of text inside box, as large as maxPixelSize allows without
// leaving the box's width, vertically centred on the glyphs (not on the
// font's line box, which is tall for CJK faces). Returns the pixel size used.
int drawLabel(QPainter& p, const QRectF& box, const QString& text, Lang lang, int maxPixelSize,
              const QColor& colour, Qt::Alignment horizontal = Qt::AlignHCenter, bool bold = true);

// Width that text takes at the given size.
qreal labelWidth(const QString& text, Lang lang, int pixelSize, bool bold = true);

void beginAntialiased(QPainter& p);

// Symbols, each drawn into the square-ish box in one colour.
using Symbol = void (*)(QPainter&, const QRectF&, const QColor&);
void symbolPlay(QPainter& p, const QRectF& box, const QColor& c);
void symbolPause(QPainter& p, const QRectF& box, const QColor& c);
void symbolStop(QPainter& p, const QRectF& box, const QColor& c);
void symbolSkipBack(QPainter& p, const QRectF& box, const QColor& c);
void symbolSkipForward(QPainter& p, const QRectF& box, const QColor& c);
void symbolSlower(QPainter& p, const QRectF& box, const QColor& c);
void symbolFaster(QPainter& p, const QRectF& box, const QColor& c);
void symbolFrameStep(QPainter& p, const QRectF& box, const QColor& c);
void symbolCamera(QPainter& p, const QRectF& box, const QColor& c);
void symbolAdjust(QPainter& p, const QRectF& box, const QColor& c);
void symbolFolder(QPainter& p, const QRectF& box, const QColor& c);
void symbolInfo(QPainter& p, const QRectF& box, const QColor& c);
void symbolGear(QPainter& p, const QRectF& box, const QColor& c);
void symbolPrinter(QPainter& p, const QRectF& box, const QColor& c);
void symbolGlobe(QPainter& p, const QRectF& box, const QColor& c);
void symbolList(QPainter& p, const QRectF& box, const QColor& c);
void symbolMapPin(QPainter& p, const QRectF& box, const QColor& c);
void symbolClose(QPainter& p, const QRectF& box, const QColor& c);
void symbolMinimise(QPainter& p, const QRectF& box, const QColor& c);
void symbolMaximise(QPainter& p, const QRectF& box, const QColor& c);
void symbolRestore(QPainter& p, const QRectF& box, const QColor& c);
void symbolSpeaker(QPainter& p, const QRectF& box, const QColor& c, bool muted, const QColor& mark);
void symbolSdCard(QPainter& p, const QRectF& box, const QColor& c, const QColor& arrow);
void symbolGauge(QPainter& p, const QRectF& box, const QColor& c, const QColor& needle);
void symbolAxes(QPainter& p, const QRectF& box);
void symbolNoMap(QPainter& p, const QRectF& box, const QColor& c, const QColor& slash);
void symbolLensMark(QPainter& p, const QRectF& box, const QColor& ring, const QColor& core);

// Top view of a car pointing right, with the camera's field of view ahead of
// it (front) or behind it (rear).
void symbolCarView(QPainter& p, const QRectF& box, bool rear);

// Square of side s centred in r.
QRectF centredSquare(const QRectF& r, qreal s);

}  // namespace pictures
