/*
 * Implements the shared drawing helpers: a font per language, one-line labels shrunk to fit a box
 * and centred on a reference glyph, and a set of vector symbols. Each symbol places its points as
 * fractions of the given box through the local helpers at and sub, so one shape scales with any
 * box, and most also scale pen widths and corner radii by the box width. Each symbol saves the
 * painter before changing pen or brush and restores it afterwards, so the caller's settings
 * survive. Symbols draw with whatever transform and render hints are already set; beginAntialiased
 * is the call that turns smoothing on.
 */
#include "canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace pictures {

namespace {

// Point at fractions of a box.
QPointF at(const QRectF& b, qreal fx, qreal fy) {
    // Maps fractions to absolute coordinates: with b = (10, 20, 100, 50), fx 0.5 and fy 0.2 give
    // (60, 30). Fractions outside 0..1 land outside the box.
    return QPointF(b.left() + fx * b.width(), b.top() + fy * b.height());
}

// Origin and size are all fractions of b, so sub(b, 0.1, 0.1, 0.8, 0.8) leaves a margin of a tenth
// of the box on every side.
QRectF sub(const QRectF& b, qreal fx, qreal fy, qreal fw, qreal fh) {
    return QRectF(b.left() + fx * b.width(), b.top() + fy * b.height(), fw * b.width(),
                  fh * b.height());
}

// Fills a path and strokes it with a thin pen of the same colour, which rounds
// the corners of sharp shapes a little.
void fillSoft(QPainter& p, const QPainterPath& path, const QColor& c, qreal round) {
    p.save();
    // The stroke is centred on the outline, so half of round lies outside the path and the shape
    // grows by round/2 on every edge. A 0.5 px pen barely changes it, while b.width() * 0.08 on a
    // 50 px box adds 2 px per side.
    p.setPen(QPen(c, round, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

QPainterPath triangle(const QPointF& a, const QPointF& b, const QPointF& c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

// Any UTF-16 code unit at or above 0x2E80 counts as wide, including both surrogate halves of
// characters outside the basic plane.
bool isWide(QChar ch) { return ch.unicode() >= 0x2e80; }

}  // namespace

QFont uiFont(Lang lang, int pixelSize, bool bold) {
    // Only Lang::Ja picks the Japanese face; Ko and En both get the Korean face.
    QFont f(lang == Lang::Ja ? QStringLiteral("Noto Sans CJK JP")
                             : QStringLiteral("Noto Sans CJK KR"));
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Outlines are not snapped to the pixel grid, and glyphs are smoothed wherever the painter
    // allows it.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool fontsAvailable(QString* missing) {
    // Stops at the first family not in the installed list and writes its name into missing when
    // missing is non-null. The Korean face is checked first, so when both are absent only the
    // Korean name is reported.
    const QStringList families = QFontDatabase().families();
    for (const QString& want :
         {QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans CJK JP")}) {
        if (!families.contains(want)) {
            if (missing) *missing = want;
            return false;
        }
    }
    return true;
}

qreal labelWidth(const QString& text, Lang lang, int pixelSize, bool bold) {
    // Builds the same font as drawLabel does for equal size and weight, so the width measured here
    // is the advance drawLabel uses to align the text.
    return QFontMetricsF(uiFont(lang, pixelSize, bold)).horizontalAdvance(text);
}

int drawLabel(QPainter& p, const QRectF& box, const QString& text, Lang lang, int maxPixelSize,
              const QColor& colour, Qt::Alignment horizontal, bool bold) {
    // Shrinks one pixel at a time from maxPixelSize until the text fits the box width, and stops
    // at 6 px even if it still overflows. A maxPixelSize of 6 or less is used unchanged. Example:
    // in a 120 px box, text 150 px wide at 24 px fits at 19 px, if width scales linearly (150 × 19
    // / 24 ≈ 119, while 20 px gives 125).
    int size = maxPixelSize;
    while (size > 6 && labelWidth(text, lang, size, bold) > box.width()) --size;
    const QFont font = uiFont(lang, size, bold);
    const QFontMetricsF fm(font);

    // Centre on a reference glyph: an ideograph or syllable for CJK words, a
    // capital for Latin ones, so words with and without descenders line up.
    bool wide = false;
    // A single wide character anywhere makes the whole label use the wide reference glyph. Empty
    // text stays non-wide and uses "H".
    for (QChar ch : text) wide = wide || isWide(ch);
    // The wide reference depends only on lang. An En label that holds wide characters is therefore
    // centred on the Korean syllable.
    const QString reference = wide
                                  ? (lang == Lang::Ja ? QStringLiteral("漢") : QStringLiteral("한"))
                                  : QStringLiteral("H");
    const QRectF glyph = fm.tightBoundingRect(reference);
    // tightBoundingRect is measured from the baseline, so its top is negative. For a glyph
    // spanning −14 to 0, the baseline lands 7 px below the box centre, which puts the glyph's
    // middle exactly on the centre.
    const qreal baseline = box.center().y() - (glyph.top() + glyph.bottom()) / 2.0;

    const qreal width = fm.horizontalAdvance(text);
    // AlignHCenter takes precedence over AlignRight when both bits are set. Any other value,
    // including AlignLeft or none, starts at the box's left edge. Text still too wide at 6 px
    // overflows to the right, to both sides or to the left, depending on this choice.
    qreal x = box.left();
    if (horizontal & Qt::AlignHCenter)
        x = box.center().x() - width / 2.0;
    else if (horizontal & Qt::AlignRight)
        x = box.right() - width;

    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(x, baseline), text);
    p.restore();
    // Returns the size actually painted, which can be below maxPixelSize.
    return size;
}

void beginAntialiased(QPainter& p) {
    // Adds these hints to the painter without clearing hints that are already on.
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
}

QRectF centredSquare(const QRectF& r, qreal s) {
    // Keeps r's centre. An s larger than r gives a square that overhangs r.
    return QRectF(r.center().x() - s / 2.0, r.center().y() - s / 2.0, s, s);
}

// With two corners at x 0.22 and the tip at 0.94, the centroid sits at (0.22 + 0.22 + 0.94) / 3 =
// 0.46 of the width, close to the middle. A pen of 8 % of the width rounds the three corners.
void symbolPlay(QPainter& p, const QRectF& b, const QColor& c) {
    // The triangle's centre of mass sits left of its box centre; shift it.
    fillSoft(p, triangle(at(b, 0.22, 0.08), at(b, 0.22, 0.92), at(b, 0.94, 0.5)), c,
             b.width() * 0.08);
}

void symbolPause(QPainter& p, const QRectF& b, const QColor& c) {
    QPainterPath path;
    // Two bars 0.22 wide, at 0.18–0.40 and 0.60–0.82, leave a 0.2 gap and equal 0.18 margins on
    // both sides.
    path.addRoundedRect(sub(b, 0.18, 0.1, 0.22, 0.8), b.width() * 0.04, b.width() * 0.04);
    path.addRoundedRect(sub(b, 0.6, 0.1, 0.22, 0.8), b.width() * 0.04, b.width() * 0.04);
    // The fixed 0.5 px pen adds almost nothing here; the corner radius of the rectangles does the
    // rounding.
    fillSoft(p, path, c, 0.5);
}

void symbolStop(QPainter& p, const QRectF& b, const QColor& c) {
    QPainterPath path;
    path.addRoundedRect(sub(b, 0.14, 0.14, 0.72, 0.72), b.width() * 0.08, b.width() * 0.08);
    fillSoft(p, path, c, 0.5);
}

void symbolSkipBack(QPainter& p, const QRectF& b, const QColor& c) {
    // The triangle points left with its tip at 0.30, just right of the bar (0.12–0.25), so the two
    // shapes never touch. Both subpaths are filled in one call.
    QPainterPath path = triangle(at(b, 0.86, 0.14), at(b, 0.86, 0.86), at(b, 0.3, 0.5));
    path.addRoundedRect(sub(b, 0.12, 0.14, 0.13, 0.72), b.width() * 0.03, b.width() * 0.03);
    fillSoft(p, path, c, b.width() * 0.07);
}

void symbolSkipForward(QPainter& p, const QRectF& b, const QColor& c) {
    // Mirror of symbolSkipBack: the tip at 0.70 stops short of the bar, which starts at 0.75.
    QPainterPath path = triangle(at(b, 0.14, 0.14), at(b, 0.14, 0.86), at(b, 0.7, 0.5));
    path.addRoundedRect(sub(b, 0.75, 0.14, 0.13, 0.72), b.width() * 0.03, b.width() * 0.03);
    fillSoft(p, path, c, b.width() * 0.07);
}

void symbolSlower(QPainter& p, const QRectF& b, const QColor& c) {
    // Two left-pointing triangles side by side; the second one's tip at 0.50 meets the first one's
    // back edge at 0.52.
    QPainterPath path = triangle(at(b, 0.52, 0.18), at(b, 0.52, 0.82), at(b, 0.08, 0.5));
    path.addPath(triangle(at(b, 0.94, 0.18), at(b, 0.94, 0.82), at(b, 0.5, 0.5)));
    fillSoft(p, path, c, b.width() * 0.07);
}

void symbolFaster(QPainter& p, const QRectF& b, const QColor& c) {
    // Mirror of symbolSlower: the first tip at 0.50 meets the second back edge at 0.48.
    QPainterPath path = triangle(at(b, 0.06, 0.18), at(b, 0.06, 0.82), at(b, 0.5, 0.5));
    path.addPath(triangle(at(b, 0.48, 0.18), at(b, 0.48, 0.82), at(b, 0.92, 0.5)));
    fillSoft(p, path, c, b.width() * 0.07);
}

void symbolFrameStep(QPainter& p, const QRectF& b, const QColor& c) {
    // A film frame with sprocket holes and a small step arrow inside.
    const qreal w = b.width();
    QPainterPath frame;
    frame.addRoundedRect(b, w * 0.08, w * 0.08);
    QPainterPath holes;
    // Four holes per row start at x 0.12, 0.33, 0.54 and 0.75, each 0.12 wide, so the last ends at
    // 0.87. The rows sit at 0.07–0.19 and 0.81–0.93, above and below the window.
    for (int i = 0; i < 4; ++i) {
        const qreal x = 0.12 + i * 0.21;
        // The hole radius is a fixed 1 px, so it does not grow with the box.
        holes.addRoundedRect(sub(b, x, 0.07, 0.12, 0.12), 1.0, 1.0);
        holes.addRoundedRect(sub(b, x, 0.81, 0.12, 0.12), 1.0, 1.0);
    }
    QPainterPath window;
    window.addRect(sub(b, 0.06, 0.26, 0.88, 0.48));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // With no pen, the filled outline is exactly the path. Holes and window are cut out, so
    // whatever lies beneath shows through them.
    p.drawPath(frame.subtracted(holes).subtracted(window));
    // The step arrow (triangle plus bar at 0.60–0.68) is drawn inside the cut-out window, so it
    // stands on the background rather than on the frame.
    QPainterPath step = triangle(at(b, 0.3, 0.33), at(b, 0.3, 0.67), at(b, 0.56, 0.5));
    step.addRect(sub(b, 0.6, 0.33, 0.08, 0.34));
    p.drawPath(step);
    p.restore();
}

void symbolCamera(QPainter& p, const QRectF& b, const QColor& c) {
    QPainterPath body;
    body.addRoundedRect(sub(b, 0.04, 0.24, 0.92, 0.62), b.width() * 0.1, b.width() * 0.1);
    QPainterPath bump;
    bump.addRoundedRect(sub(b, 0.3, 0.12, 0.4, 0.2), b.width() * 0.05, b.width() * 0.05);
    // The bump on top is merged into the body, so the two fill as one outline.
    body = body.united(bump);
    QPainterPath lens;
    lens.addEllipse(at(b, 0.5, 0.55), b.width() * 0.22, b.width() * 0.22);
    QPainterPath core;
    core.addEllipse(at(b, 0.5, 0.55), b.width() * 0.12, b.width() * 0.12);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The lens is cut out of the body and then the core is added back. This leaves a ring-shaped
    // gap 0.22 − 0.12 = 0.10 of the width wide between body and core.
    p.drawPath(body.subtracted(lens).united(core));
    p.restore();
}

void symbolAdjust(QPainter& p, const QRectF& b, const QColor& c) {
    // Brightness and contrast: a half-filled disc with rays around it.
    const QPointF centre = b.center();
    const qreal r = b.width() * 0.24;
    p.save();
    // This round-capped pen draws the ring, the edge of the filled half and every ray.
    p.setPen(QPen(c, b.width() * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r);
    QPainterPath half;
    half.moveTo(centre);
    // Qt angles run counter-clockwise from 3 o'clock. Starting at 90° and sweeping 180° passes
    // through 9 o'clock, so the left half is filled.
    half.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90, 180);
    half.closeSubpath();
    p.setBrush(c);
    p.drawPath(half);
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        const QPointF dir(qCos(a), qSin(a));
        // Rays run from 0.36 to 0.46 of the width from the centre. Their round caps add 0.04, so
        // the outer tip reaches 0.50, exactly the box edge, and the inner end stays clear of the
        // ring (0.24 + 0.04).
        p.drawLine(centre + dir * b.width() * 0.36, centre + dir * b.width() * 0.46);
    }
    p.restore();
}

void symbolFolder(QPainter& p, const QRectF& b, const QColor& c) {
    QPainterPath back;
    back.moveTo(at(b, 0.04, 0.2));
    back.lineTo(at(b, 0.38, 0.2));
    back.lineTo(at(b, 0.46, 0.3));
    back.lineTo(at(b, 0.92, 0.3));
    back.lineTo(at(b, 0.92, 0.84));
    back.lineTo(at(b, 0.04, 0.84));
    back.closeSubpath();
    QPainterPath front;
    front.moveTo(at(b, 0.16, 0.42));
    front.lineTo(at(b, 0.99, 0.42));
    front.lineTo(at(b, 0.88, 0.84));
    front.lineTo(at(b, 0.04, 0.84));
    front.closeSubpath();
    p.save();
    QColor dim = c;
    // The back panel gets 60 % of the colour's alpha: an opaque colour gives alpha 0.6, and
    // half-transparent gives 0.3.
    dim.setAlphaF(c.alphaF() * 0.6);
    fillSoft(p, back, dim, b.width() * 0.04);
    fillSoft(p, front, c, b.width() * 0.04);
    p.restore();
}

void symbolInfo(QPainter& p, const QRectF& b, const QColor& c) {
    const qreal w = b.width();
    QPainterPath disc;
    // The disc is inset by 4 % of the width on each side.
    disc.addEllipse(b.adjusted(w * 0.04, w * 0.04, -w * 0.04, -w * 0.04));
    QPainterPath letter;
    letter.addEllipse(at(b, 0.5, 0.29), w * 0.075, w * 0.075);
    letter.addRoundedRect(sub(b, 0.43, 0.42, 0.14, 0.38), w * 0.03, w * 0.03);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The letter is cut out of the disc rather than painted on it, so it shows whatever lies
    // beneath.
    p.drawPath(disc.subtracted(letter));
    p.restore();
}

void symbolGear(QPainter& p, const QRectF& b, const QColor& c) {
    const QPointF centre = b.center();
    const qreal outer = b.width() * 0.48, inner = b.width() * 0.36, hole = b.width() * 0.15;
    const int teeth = 8;
    QPainterPath gear;
    // Walks 32 points, one every 11.25°, starting at the top (−90°). Indices 1 and 2 of each group
    // of four lie on the outer radius, and 0 and 3 on the inner. That gives 8 teeth, each spanning
    // 45° with a flat top and a flat valley.
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: rise, top, fall, valley.
        const qreal a = qDegreesToRadians(i * 360.0 / (teeth * 4) - 90.0);
        const qreal r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF pt = centre + QPointF(qCos(a), qSin(a)) * r;
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath centreHole;
    centreHole.addEllipse(centre, hole, hole);
    p.save();
    // The pen adds 0.02 of the width outside the path, so the tooth tips reach 0.48 + 0.02 = 0.50,
    // the box edge. The round joins soften every corner.
    p.setPen(QPen(c, b.width() * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(gear.subtracted(centreHole));
    p.restore();
}

void symbolPrinter(QPainter& p, const QRectF& b, const QColor& c) {
    const qreal w = b.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath body;
    body.addRoundedRect(sub(b, 0.04, 0.34, 0.92, 0.4), w * 0.07, w * 0.07);
    QPainterPath paperSlot;
    paperSlot.addRect(sub(b, 0.22, 0.58, 0.56, 0.2));
    // The slot cut from the body (0.58–0.78 high) is wider than the paper that follows it, leaving
    // a 0.04 gap on each side of the sheet.
    p.drawPath(body.subtracted(paperSlot));
    // The paper tray at 0.06–0.28 is a separate rectangle above the body, which starts at 0.34.
    p.drawRect(sub(b, 0.24, 0.06, 0.52, 0.22));
    QPainterPath paper;
    paper.addRect(sub(b, 0.26, 0.62, 0.48, 0.32));
    QPainterPath lines;
    lines.addRect(sub(b, 0.33, 0.7, 0.34, 0.05));
    lines.addRect(sub(b, 0.33, 0.8, 0.26, 0.05));
    // The sheet runs from 0.62 down to 0.94, below the body's bottom at 0.74. Its two text lines
    // are cut out.
    p.drawPath(paper.subtracted(lines));
    p.restore();
}

void symbolGlobe(QPainter& p, const QRectF& b, const QColor& c) {
    const qreal w = b.width();
    // The ring is inset by 0.06 of the width, and the 0.08 pen reaches 0.04 beyond it, so the
    // outer edge sits at 0.02.
    const QRectF ring = b.adjusted(w * 0.06, w * 0.06, -w * 0.06, -w * 0.06);
    p.save();
    p.setPen(QPen(c, w * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    // The meridian ellipse is 0.36 of the width wide and spans the ring's full height.
    p.drawEllipse(QRectF(b.center().x() - w * 0.18, ring.top(), w * 0.36, ring.height()));
    p.drawLine(QPointF(ring.left(), b.center().y()), QPointF(ring.right(), b.center().y()));
    p.drawLine(QPointF(b.center().x(), ring.top()), QPointF(b.center().x(), ring.bottom()));
    p.restore();
}

void symbolList(QPainter& p, const QRectF& b, const QColor& c) {
    const qreal w = b.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 3; ++i) {
        // Rows are centred at 0.2, 0.5 and 0.8 of the height.
        const qreal y = 0.2 + i * 0.3;
        // Dots of radius 0.08 centred at x 0.1 span 0.02–0.18. The bars then run from 0.28 to
        // 0.98.
        p.drawEllipse(at(b, 0.1, y), w * 0.08, w * 0.08);
        p.drawRoundedRect(sub(b, 0.28, y - 0.06, 0.7, 0.12), w * 0.04, w * 0.04);
    }
    p.restore();
}

void symbolMapPin(QPainter& p, const QRectF& b, const QColor& c) {
    const qreal w = b.width();
    const QPointF head = at(b, 0.5, 0.38);
    const qreal r = w * 0.32;
    QPainterPath pin;
    pin.addEllipse(head, r, r);
    // Both base corners sit at (±0.86 r, 0.5 r) from the head, which is on the circle because cos
    // 30° ≈ 0.866 and sin 30° = 0.5. The triangle's sides therefore leave the circle and meet at
    // the tip at 0.98.
    pin.addPath(triangle(head + QPointF(-r * 0.86, r * 0.5), head + QPointF(r * 0.86, r * 0.5),
                         at(b, 0.5, 0.98)));
    // Merges circle and triangle into one outline. Without this, the path's default odd-even fill
    // would leave their overlap empty.
    pin = pin.simplified();
    QPainterPath hole;
    hole.addEllipse(head, r * 0.42, r * 0.42);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(pin.subtracted(hole));
    p.restore();
}

void symbolClose(QPainter& p, const QRectF& b, const QColor& c) {
    p.save();
    // Lines run from 0.15 to 0.85, and round caps of half the 0.16 pen extend them to 0.07–0.93.
    p.setPen(QPen(c, b.width() * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.15, 0.15), at(b, 0.85, 0.85));
    p.drawLine(at(b, 0.85, 0.15), at(b, 0.15, 0.85));
    p.restore();
}

void symbolMinimise(QPainter& p, const QRectF& b, const QColor& c) {
    p.save();
    p.setPen(QPen(c, b.width() * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.12, 0.82), at(b, 0.88, 0.82));
    p.restore();
}

void symbolMaximise(QPainter& p, const QRectF& b, const QColor& c) {
    p.save();
    // The square's centre line is at 0.1–0.9, and the 0.12 pen with square caps and mitred corners
    // puts its outer edge at 0.04.
    p.setPen(QPen(c, b.width() * 0.12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sub(b, 0.1, 0.1, 0.8, 0.8));
    // The 0.22-wide bar centred at y 0.16 covers 0.05–0.27. Flat caps end it at x 0.1 and 0.9,
    // inside the side strokes.
    p.setPen(QPen(c, b.width() * 0.22, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(at(b, 0.1, 0.16), at(b, 0.9, 0.16));
    p.restore();
}

void symbolRestore(QPainter& p, const QRectF& b, const QColor& c) {
    p.save();
    p.setPen(QPen(c, b.width() * 0.11, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath back;
    // An open path traces only the back window's top and right sides. Its ends, at y 0.28 and x
    // 0.72, sit just outside the front rectangle's top (0.32) and right edge (0.70).
    back.moveTo(at(b, 0.32, 0.28));
    back.lineTo(at(b, 0.32, 0.08));
    back.lineTo(at(b, 0.92, 0.08));
    back.lineTo(at(b, 0.92, 0.62));
    back.lineTo(at(b, 0.72, 0.62));
    p.drawPath(back);
    p.drawRect(sub(b, 0.08, 0.32, 0.62, 0.6));
    p.restore();
}

void symbolSpeaker(QPainter& p, const QRectF& b, const QColor& c, bool muted, const QColor& mark) {
    const qreal w = b.width();
    QPainterPath cone;
    cone.moveTo(at(b, 0.04, 0.34));
    cone.lineTo(at(b, 0.22, 0.34));
    cone.lineTo(at(b, 0.5, 0.1));
    cone.lineTo(at(b, 0.5, 0.9));
    cone.lineTo(at(b, 0.22, 0.66));
    cone.lineTo(at(b, 0.04, 0.66));
    cone.closeSubpath();
    fillSoft(p, cone, c, w * 0.05);
    p.save();
    // When muted, the cross is drawn in mark instead of the sound arcs, and c is used only for the
    // cone.
    if (muted) {
        p.setPen(QPen(mark, w * 0.11, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(b, 0.64, 0.34), at(b, 0.94, 0.66));
        p.drawLine(at(b, 0.94, 0.34), at(b, 0.64, 0.66));
    } else {
        p.setPen(QPen(c, w * 0.09, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QPointF o = at(b, 0.48, 0.5);
        for (qreal r : {w * 0.2, w * 0.38}) {
            // drawArc takes sixteenths of a degree. Each arc runs from −50° to +50° around 3
            // o'clock, opening to the right, with radii of 0.2 and 0.38 of the width.
            p.drawArc(QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
        }
    }
    p.restore();
}

void symbolSdCard(QPainter& p, const QRectF& b, const QColor& c, const QColor& arrow) {
    const qreal w = b.width();
    QPainterPath card;
    // The card's top-right corner is cut at a slant from (0.66, 0.04) to (0.86, 0.22).
    card.moveTo(at(b, 0.14, 0.04));
    card.lineTo(at(b, 0.66, 0.04));
    card.lineTo(at(b, 0.86, 0.22));
    card.lineTo(at(b, 0.86, 0.96));
    card.lineTo(at(b, 0.14, 0.96));
    card.closeSubpath();
    QPainterPath pins;
    // Four pin slots start at x 0.24, 0.36, 0.48 and 0.60, each 0.07 wide.
    for (int i = 0; i < 4; ++i) pins.addRect(sub(b, 0.24 + i * 0.12, 0.12, 0.07, 0.18));
    p.save();
    p.setPen(QPen(c, w * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(card.subtracted(pins));
    // Copy arrow pointing down, out of the card.
    QPainterPath down;
    down.addRect(sub(b, 0.44, 0.4, 0.12, 0.26));
    // The shaft (0.40–0.66) overlaps the head, which starts at 0.62. simplified() below merges
    // them so the overlap is filled, not left empty by odd-even fill.
    down.addPath(triangle(at(b, 0.3, 0.62), at(b, 0.7, 0.62), at(b, 0.5, 0.86)));
    p.setPen(QPen(arrow, w * 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(arrow);
    p.drawPath(down.simplified());
    p.restore();
}

void symbolGauge(QPainter& p, const QRectF& b, const QColor& c, const QColor& needle) {
    const qreal w = b.width();
    const QRectF arc = b.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08);
    p.save();
    p.setPen(QPen(c, w * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at −30° and sweeps 240° counter-clockwise to 210°, leaving a 120° opening at
    // the bottom.
    p.drawArc(arc, -30 * 16, 240 * 16);
    p.setPen(QPen(needle, w * 0.1, Qt::SolidLine, Qt::RoundCap));
    // Device y grows downwards, so −40° has a negative sine and the needle points up and to the
    // right.
    const qreal a = qDegreesToRadians(-40.0);
    p.drawLine(b.center(), b.center() + QPointF(qCos(a), qSin(a)) * w * 0.32);
    p.setPen(Qt::NoPen);
    p.setBrush(needle);
    // The hub is drawn after the needle and covers its base.
    p.drawEllipse(b.center(), w * 0.09, w * 0.09);
    p.restore();
}

void symbolAxes(QPainter& p, const QRectF& b) {
    // The three G-sensor axes in the colours of their curves.
    const qreal w = b.width();
    const QPointF o = at(b, 0.36, 0.64);
    struct Axis {
        QPointF tip;
        QColor colour;
    };
    // The tips point right, up and down-left from the origin at (0.36, 0.64).
    const Axis axes[] = {{at(b, 0.98, 0.64), QColor(209, 78, 83)},
                         {at(b, 0.36, 0.02), QColor(69, 161, 219)},
                         {at(b, 0.02, 0.98), QColor(96, 173, 58)}};
    p.save();
    for (const Axis& axis : axes) {
        p.setPen(QPen(axis.colour, w * 0.09, Qt::SolidLine, Qt::RoundCap));
        const QPointF d = axis.tip - o;
        const qreal len = std::hypot(d.x(), d.y());
        // u is the unit direction of the axis and n is perpendicular to it. n spreads the
        // arrowhead's base corners 0.1 of the width to each side.
        const QPointF u = d / len, n(-u.y(), u.x());
        // The shaft stops where the head begins. Its round cap reaches 0.045 of the width into the
        // head, which covers it.
        const QPointF base = axis.tip - u * w * 0.2;
        p.drawLine(o, base);
        p.setPen(Qt::NoPen);
        p.setBrush(axis.colour);
        p.drawPolygon(QPolygonF({axis.tip, base + n * w * 0.1, base - n * w * 0.1}));
    }
    p.restore();
}

void symbolNoMap(QPainter& p, const QRectF& b, const QColor& c, const QColor& slash) {
    // A folded map, struck through.
    const qreal w = b.width();
    QPainterPath map;
    map.moveTo(at(b, 0.06, 0.2));
    map.lineTo(at(b, 0.36, 0.1));
    map.lineTo(at(b, 0.64, 0.2));
    map.lineTo(at(b, 0.94, 0.1));
    map.lineTo(at(b, 0.94, 0.8));
    map.lineTo(at(b, 0.64, 0.9));
    map.lineTo(at(b, 0.36, 0.8));
    map.lineTo(at(b, 0.06, 0.9));
    map.closeSubpath();
    p.save();
    p.setPen(QPen(c, w * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(map);
    p.drawLine(at(b, 0.36, 0.1), at(b, 0.36, 0.8));
    p.drawLine(at(b, 0.64, 0.2), at(b, 0.64, 0.9));
    // A panel-coloured stroke 0.2 wide goes under the 0.08 slash and leaves a 0.06 band on each
    // side that separates slash and map. It uses colour::panel whatever the actual background is.
    p.setPen(QPen(colour::panel, w * 0.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.1, 0.04), at(b, 0.9, 0.96));
    p.setPen(QPen(slash, w * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(b, 0.1, 0.04), at(b, 0.9, 0.96));
    p.restore();
}

void symbolLensMark(QPainter& p, const QRectF& b, const QColor& ring, const QColor& core) {
    // The brand mark: a camera lens seen from the front.
    const qreal w = b.width();
    const QPointF o = b.center();
    p.save();
    p.setPen(QPen(ring, w * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(o, w * 0.43, w * 0.43);
    // The gradient's centre is moved up and left by 0.08 of the width. Its 0.32 radius covers the
    // 0.27 glass disc, which therefore shades from lighter to darker.
    QRadialGradient glass(o + QPointF(-w * 0.08, -w * 0.08), w * 0.32);
    glass.setColorAt(0, core.lighter(140));
    glass.setColorAt(1, core.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(o, w * 0.27, w * 0.27);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(o + QPointF(-w * 0.1, -w * 0.1), w * 0.06, w * 0.06);
    p.restore();
}

void symbolCarView(QPainter& p, const QRectF& b, bool rear) {
    const qreal w = b.width(), h = b.height();
    // Car and field of view together are centred in the box; the car points right.
    const qreal carW = w * 0.36, coneW = w * 0.34;
    // Car and cone together are 0.70 of the width, so each margin is 0.15 of the width. For a
    // 100-px box, the front car spans 15–51 with the cone ahead of it to 85; the rear car is
    // shifted by coneW to 49–85, with the cone behind it back to 15.
    const qreal left = b.left() + (w - carW - coneW) / 2 + (rear ? coneW : 0.0);
    const QRectF car(left, b.top() + h * 0.24, carW, h * 0.52);
    const qreal dir = rear ? -1.0 : 1.0;
    // The lens sits 0.02 of the height inside the car's end that faces the cone.
    const QPointF lens(rear ? car.left() + h * 0.02 : car.right() - h * 0.02, b.center().y());
    const QPointF far1(lens.x() + dir * coneW, b.top());
    const QPointF far2(lens.x() + dir * coneW, b.bottom());
    p.save();
    // Along the viewing direction, alpha fades from 170 at the lens to 0 at the cone's far end,
    // which spans the box's full height.
    QLinearGradient cone(lens, QPointF(far1.x(), lens.y()));
    cone.setColorAt(0, QColor(0xfe, 0x91, 0x00, 170));
    cone.setColorAt(1, QColor(0xfe, 0x91, 0x00, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(cone);
    p.drawPolygon(QPolygonF({lens, far1, far2}));

    // Wheels show under the body at both axles.
    p.setBrush(QColor(110, 110, 110));
    // Wheels are drawn before the body, each centred on the body's top or bottom edge (0.12 high,
    // offset 0.06). Only the half outside the body stays visible. The axles sit at 0.16 and 0.68
    // of the car's length.
    for (qreal fx : {0.16, 0.68}) {
        for (qreal y : {car.top() - h * 0.06, car.bottom() - h * 0.06}) {
            p.drawRoundedRect(
                QRectF(car.left() + car.width() * fx, y, car.width() * 0.18, h * 0.12), h * 0.03,
                h * 0.03);
        }
    }
    p.setPen(QPen(QColor(205, 205, 205), h * 0.035));
    p.setBrush(QColor(46, 46, 46));
    p.drawRoundedRect(car, car.height() * 0.3, car.height() * 0.3);
    // Windscreen, roof and rear window.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 100, 100));
    // The car always points right, even in rear view, so the windscreen at 0.56 of the length is
    // on the right and the rear window at 0.14 on the left, with the roof (0.27–0.53) between
    // them.
    p.drawRoundedRect(QRectF(car.left() + car.width() * 0.56, car.top() + car.height() * 0.14,
                             car.width() * 0.14, car.height() * 0.72),
                      h * 0.03, h * 0.03);
    p.drawRoundedRect(QRectF(car.left() + car.width() * 0.14, car.top() + car.height() * 0.18,
                             car.width() * 0.1, car.height() * 0.64),
                      h * 0.03, h * 0.03);
    p.setBrush(QColor(62, 62, 62));
    p.drawRoundedRect(QRectF(car.left() + car.width() * 0.27, car.top() + car.height() * 0.2,
                             car.width() * 0.26, car.height() * 0.6),
                      h * 0.02, h * 0.02);
    p.setBrush(colour::orange);
    p.drawEllipse(lens, h * 0.065, h * 0.065);
    p.restore();
}

}  // namespace pictures
