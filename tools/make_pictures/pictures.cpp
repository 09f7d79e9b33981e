/*
 * Builds the list of pictures a build tool renders. Each entry pairs a relative file path, a pixel
 * size, an opaque flag and a drawing function, and allPictures is the one function exported.
 * Painters in the unnamed namespace draw buttons, tabs, panels and backgrounds onto a QPainter at
 * the size they are given, using the symbol, label, font and colour helpers from canvas.h. Words
 * holds each caption in Korean, English and Japanese, and variant turns a Korean file name into
 * the English or Japanese path. The draw functions capture their settings by value, so they still
 * work when called after allPictures has returned.
 */
#include "pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "canvas.h"

namespace pictures {

namespace {

// A caption in three languages; in picks one by language.
struct Words {
    QString ko, en, ja;
    const QString& in(Lang lang) const {
        // Only Ko and En are tested, so any other Lang value gets the Japanese text.
        return lang == Lang::Ko ? ko : lang == Lang::En ? en : ja;
    }
};

// The words the pictures carry, as a Korean, English and Japanese interface
// would put them.
const Words kCapture{QStringLiteral("화면 캡처"), QStringLiteral("Capture"),
                     QStringLiteral("キャプチャ")};
const Words kAdjust{QStringLiteral("화면 조정"), QStringLiteral("Adjust"),
                    QStringLiteral("画質調整")};
const Words kOpen{QStringLiteral("열기"), QStringLiteral("Open"), QStringLiteral("開く")};
const Words kAbout{QStringLiteral("제품 정보"), QStringLiteral("About"),
                   QStringLiteral("バージョン情報")};
const Words kSettings{QStringLiteral("설정"), QStringLiteral("Settings"), QStringLiteral("設定")};
const Words kAll{QStringLiteral("전체"), QStringLiteral("All"), QStringLiteral("すべて")};
const Words kAlways{QStringLiteral("상시"), QStringLiteral("Continuous"), QStringLiteral("常時")};
const Words kEvent{QStringLiteral("이벤트"), QStringLiteral("Event"), QStringLiteral("イベント")};
const Words kManual{QStringLiteral("수동"), QStringLiteral("Manual"), QStringLiteral("手動")};
const Words kList{QStringLiteral("파일 목록"), QStringLiteral("File List"),
                  QStringLiteral("ファイル一覧")};
const Words kMap{QStringLiteral("지도"), QStringLiteral("Map"), QStringLiteral("地図")};
const Words kFront{QStringLiteral("전방 카메라"), QStringLiteral("FRONT CAMERA"),
                   QStringLiteral("フロントカメラ")};
const Words kRear{QStringLiteral("후방 카메라"), QStringLiteral("REAR CAMERA"),
                  QStringLiteral("リアカメラ")};
const Words kNoMap{QStringLiteral("지도를 표시할 수 없습니다"), QStringLiteral("Map not available"),
                   QStringLiteral("地図を表示できません")};
const Words kNoMapWhy{QStringLiteral("GPS 정보가 없거나 인터넷에 연결되어 있지 않습니다"),
                      QStringLiteral("No GPS data, or no Internet connection"),
                      QStringLiteral("GPS情報がないか、インターネットに接続されていません")};

// Korean under the plain name in the root, the others in their folder with
// the language suffix before the extension.
QString variant(const QString& name, Lang lang) {
    // Example: "btn_file_off.png" becomes "english/btn_file_off_en.png" for En and
    // "japanese/btn_file_off_ja.png" for Ja. The split uses the last dot, so "a.b.png" keeps "a.b"
    // as its stem.
    if (lang == Lang::Ko) return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = name.left(dot), ext = name.mid(dot);
    return lang == Lang::En ? QStringLiteral("english/%1_en%2").arg(stem, ext)
                            : QStringLiteral("japanese/%1_ja%2").arg(stem, ext);
}

// Shrinks the picture by inset on every side. The default of 0.5 puts a 1-pixel pen on pixel
// centres, so the stroke stays sharp. For example, 32 x 27 gives (0.5, 0.5, 31, 26).
QRectF inner(const QSize& s, qreal inset = 0.5) {
    return QRectF(inset, inset, s.width() - 2 * inset, s.height() - 2 * inset);
}

// Round transport button: dark disc with a grey rim, or (pressed) an orange
// disc with a soft glow.
void roundButton(QPainter& p, const QSize& s, Symbol symbol, bool pressed, bool main,
                 qreal symbolScale) {
    beginAntialiased(p);
    const QRectF area(0, 0, s.width(), s.height());
    // The disc is smaller than the picture to leave room for the glow and the shadow. For the 103
    // x 102 main buttons d is 102 - 6 = 96, so the glow radius of 96/2 + 3 = 51 just reaches the
    // edges. For the 72 x 72 buttons d is 67.
    const qreal d = qMin(s.width(), s.height()) - (main ? 6.0 : 5.0);
    const QRectF disc = centredSquare(area, d);
    // The pressed look draws a glow that reaches 3 px beyond the disc. The unpressed look draws a
    // dark copy of the disc 1.5 px lower, as a drop shadow.
    if (pressed) {
        QRadialGradient glow(disc.center(), d / 2 + 3);
        // Inside the 0.85 stop the gradient pads with alpha 110. It then fades to transparent at
        // the glow's rim; the disc drawn over it later hides the centre.
        glow.setColorAt(0.85, QColor(0xfe, 0x91, 0x00, 110));
        glow.setColorAt(1.0, QColor(0xfe, 0x91, 0x00, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(disc.center(), d / 2 + 3, d / 2 + 3);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(disc.translated(0, 1.5));
    }
    QLinearGradient fill(disc.topLeft(), disc.bottomLeft());
    if (pressed) {
        fill.setColorAt(0, colour::orangeLight);
        fill.setColorAt(1, colour::orangeDark);
    } else {
        fill.setColorAt(0, QColor(62, 62, 62));
        fill.setColorAt(1, QColor(34, 34, 34));
    }
    // Main buttons get a 3 px rim and the others 2 px. An unpressed main button also has an orange
    // rim instead of a grey one.
    const qreal rim = main ? 3.0 : 2.0;
    QColor rimColour = pressed ? QColor(255, 205, 130) : main ? colour::orange : QColor(96, 96, 96);
    p.setPen(QPen(rimColour, rim));
    p.setBrush(fill);
    // The disc is shrunk by half the rim width, so the stroke stays inside the disc and is not
    // clipped.
    p.drawEllipse(disc.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    // The symbol fills a centred square of d * symbolScale. For the play button this is 96 * 0.42,
    // about 40 px.
    symbol(p, centredSquare(disc, d * symbolScale),
           pressed ? QColor(255, 255, 255) : QColor(232, 232, 232));
}

// Button of the top bar: symbol and word on a rounded plate; the "on" look
// has an orange rim and symbol. The plate lies in the rows given; the word is
// drawn at the size given, which is the same on every picture of a language.
struct TopPlate {
    // The rows of the picture that the plate covers; the rows outside it stay transparent.
    qreal top, height;
};

// Where the symbol goes on a plate, and the word on a plate of a picture of
// width w.
QRectF topIcon(const TopPlate& plate) {
    // The icon side is half the plate height. For a 29-row plate at top 0 this gives a 14.5 px
    // square at x 5.22 and y 7.25.
    const qreal side = plate.height * 0.5;
    return QRectF(plate.height * 0.18, plate.top + (plate.height - side) / 2, side, side);
}

// The word keeps a third of the plate's height from the right end: the
// smallest window shows the picture a little wider than its button, whose
// edge then cuts it there.
QRectF topWordBox(const TopPlate& plate, qreal w) {
    // For a 29-row plate the word starts at 5.22 + 14.5 + 3.48 = 23.2. On a 123-wide picture that
    // leaves a box 123 - 23.2 - 9.57 = 90.2 wide.
    const qreal left = topIcon(plate).right() + plate.height * 0.12;
    return QRectF(left, plate.top, w - left - plate.height * 0.33, plate.height);
}

void topButton(QPainter& p, const QSize& s, Symbol symbol, const QString& word, Lang lang, bool on,
               const TopPlate& plate, int wordSize) {
    beginAntialiased(p);
    // The outline spans the full width but only the plate's rows, inset half a pixel for the 1 px
    // pen.
    const QRectF r(0.5, plate.top + 0.5, s.width() - 1.0, plate.height - 1.0);
    QLinearGradient fill(0, plate.top, 0, plate.top + plate.height);
    if (on) {
        fill.setColorAt(0, QColor(74, 52, 22));
        fill.setColorAt(1, QColor(48, 34, 14));
    } else {
        fill.setColorAt(0, QColor(50, 50, 50));
        fill.setColorAt(1, QColor(35, 35, 35));
    }
    p.setPen(QPen(on ? colour::orange : QColor(78, 78, 78), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(r, 5, 5);
    // The icon and the word are placed with the same helpers used to measure the word size in
    // allPictures, so the word fits the room it was sized for.
    symbol(p, topIcon(plate), on ? colour::orange : QColor(210, 210, 210));
    drawLabel(p, topWordBox(plate, s.width()), word, lang, wordSize,
              on ? QColor(255, 255, 255) : colour::text);
}

// Small square window-control button.
void smallButton(QPainter& p, const QSize& s, Symbol symbol, qreal symbolSide) {
    beginAntialiased(p);
    QLinearGradient fill(0, 0, 0, s.height());
    fill.setColorAt(0, QColor(52, 52, 52));
    fill.setColorAt(1, QColor(36, 36, 36));
    p.setPen(QPen(QColor(74, 74, 74), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(inner(s), 4, 4);
    // The symbol side is given in pixels and centred on the whole picture, not on the inset plate.
    symbol(p, centredSquare(QRectF(0, 0, s.width(), s.height()), symbolSide),
           QColor(220, 220, 220));
}

// Tab of the list panel. Only the middle `visible` part of the width shows in
// the button (its icon is larger than the button), so the word stays there.
void tab(QPainter& p, const QSize& s, const QString& word, Lang lang, bool on, qreal visible,
         Symbol symbol = nullptr) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    QLinearGradient fill(0, 0, 0, h);
    if (on) {
        fill.setColorAt(0, colour::orangeLight);
        fill.setColorAt(0.5, colour::orange);
        fill.setColorAt(1, colour::orangeDark);
    } else {
        fill.setColorAt(0, QColor(48, 48, 48));
        fill.setColorAt(1, QColor(32, 32, 32));
    }
    // The plate fills the whole picture. The off look adds a darker top line and a 2 px base line;
    // the on look adds a pale top highlight.
    p.fillRect(QRectF(0, 0, w, h), fill);
    if (!on) {
        p.fillRect(QRectF(0, h - 2, w, 2), QColor(64, 64, 64));
        p.fillRect(QRectF(0, 0, w, 1), QColor(60, 60, 60));
    } else {
        p.fillRect(QRectF(0, 0, w, 1), QColor(255, 200, 120));
    }
    // Example: a 238 x 47 category tab with visible 0.66 shows 157.08 px. The text box then starts
    // at 40.46 + 11.75 = 52.2 and is 157.08 - 23.5 = 133.6 wide.
    const qreal shown = w * visible;
    const QColor ink = on ? QColor(255, 255, 255) : QColor(170, 170, 170);
    // The largest word size is 48% of the height, so 23 px for a 47-row tab and 25 px for a 52-row
    // tab.
    const int maxPx = qRound(h * 0.48);
    QRectF text((w - shown) / 2 + h * 0.25, 0, shown - h * 0.5, h);
    if (symbol) {
        // Centre symbol and word together.
        const qreal side = h * 0.42, gap = h * 0.22;
        int px = maxPx;
        while (px > 6 && labelWidth(word, lang, px) > text.width() - side - gap) --px;
        const qreal group = side + gap + labelWidth(word, lang, px);
        // The symbol and the word are centred as one group on the picture's middle, not on the
        // text box.
        const qreal x0 = w / 2 - group / 2;
        symbol(p, QRectF(x0, (h - side) / 2, side, side), ink);
        // Once the group is placed, the word box starts after the symbol and gap, one pixel wider
        // than the measured word, and is drawn left-aligned.
        text = QRectF(x0 + side + gap, 0, group - side - gap + 1, h);
        drawLabel(p, text, word, lang, px, ink, Qt::AlignLeft);
    } else {
        drawLabel(p, text, word, lang, maxPx, ink);
    }
}

// Opening picture of a video area until a recording plays.
void intro(QPainter& p, const QSize& s, bool rear, Lang lang) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    // The light centre sits slightly above the middle and fades out at three quarters of the
    // width.
    QRadialGradient bg(QPointF(w * 0.5, h * 0.42), w * 0.75);
    bg.setColorAt(0, QColor(40, 40, 40));
    bg.setColorAt(1, QColor(15, 15, 15));
    p.fillRect(QRectF(0, 0, w, h), bg);

    // Faint scan lines give the area the feel of a screen.
    for (int y = 8; y < h - 6; y += 6)
        p.fillRect(QRectF(6, y, w - 12, 1), QColor(255, 255, 255, 6));

    // The car view is 3.6 times as wide as it is tall and centred. For h = 599 it is about 144
    // rows tall, starting at row 120.
    const qreal viewH = h * 0.24;
    symbolCarView(p, QRectF(w / 2 - viewH * 1.8, h * 0.2, viewH * 3.6, viewH), rear);

    // The camera caption is 10% of the height in size, so 60 px for the 599-row front picture, in
    // a box 88% of the width.
    drawLabel(p, QRectF(w * 0.06, h * 0.52, w * 0.88, h * 0.14), (rear ? kRear : kFront).in(lang),
              lang, qRound(h * 0.1), colour::text);
    // A short orange rule under the caption, as wide as 16% of the height and at least 2 px thick.
    p.fillRect(QRectF(w / 2 - h * 0.08, h * 0.665, h * 0.16, qMax(2.0, h * 0.006)), colour::orange);
    // The line below, which says to open a recording folder, is the viewer's
    // own text: it shows only until a folder is open.

    // Brand in the lower right corner.
    const qreal mark = h * 0.05;
    // The mark box is a square one twentieth of the height, kept 0.06 h from the right and bottom
    // edges. The word right of it is drawn with the English font.
    const QRectF markBox(w - h * 0.06 - mark * 4.6, h - h * 0.06 - mark, mark, mark);
    symbolLensMark(p, markBox, QColor(120, 120, 120), QColor(70, 70, 70));
    drawLabel(p, QRectF(markBox.right() + mark * 0.3, markBox.top(), mark * 3.4, mark),
              QStringLiteral("VELMOR"), Lang::En, qRound(mark * 0.8), QColor(110, 110, 110),
              Qt::AlignLeft);
}

// Error picture of the map panel.
void noMap(QPainter& p, const QSize& s, Lang lang) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    p.fillRect(QRectF(0, 0, w, h), colour::panel);
    p.setPen(QPen(colour::edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner(s));
    symbolNoMap(p, centredSquare(QRectF(0, 0, w, h * 0.62), h * 0.3), QColor(150, 150, 150),
                colour::orange);
    // The two text sizes are fixed at 34 and 22 px, whatever the picture's size.
    drawLabel(p, QRectF(w * 0.05, h * 0.56, w * 0.9, h * 0.14), kNoMap.in(lang), lang, 34,
              colour::text);
    drawLabel(p, QRectF(w * 0.05, h * 0.72, w * 0.9, h * 0.1), kNoMapWhy.in(lang), lang, 22,
              colour::textGrey, Qt::AlignHCenter, false);
}

// A rounded plate inset 1 px, so the 1.5 px rim stays inside, with its label centred in an English
// font at 22 px.
void speedZone(QPainter& p, const QSize& s, const QString& label, const QColor& ink,
               const QColor& rim, const QColor& fill) {
    beginAntialiased(p);
    p.setPen(QPen(rim, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(inner(s, 1.0), 5, 5);
    drawLabel(p, QRectF(2, 0, s.width() - 4, s.height()), label, Lang::En, 22, ink);
}

void logo(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal h = s.height();
    symbolLensMark(p, QRectF(1, 1, h - 2, h - 2), colour::orange, QColor(60, 60, 60));
    // Both words use an English font at 74% of the height, so 25 px for the 34-row logo.
    const QFont brand = uiFont(Lang::En, qRound(h * 0.74));
    const QFont product = uiFont(Lang::En, qRound(h * 0.74), false);
    const QFontMetricsF fb(brand);
    const QRectF cap = fb.tightBoundingRect(QStringLiteral("H"));
    // The cap height of "H" is centred vertically. tightBoundingRect gives a negative top above
    // the baseline, so subtracting the middle of the cap box moves the baseline below h / 2.
    const qreal baseline = h / 2 - (cap.top() + cap.bottom()) / 2;
    const QString name = QStringLiteral("VELMOR");
    p.setFont(brand);
    p.setPen(colour::text);
    // The text starts after the square lens mark (h wide) plus a gap of a quarter of h.
    const qreal x = h + h * 0.25;
    p.drawText(QPointF(x, baseline), name);
    p.setFont(product);
    p.setPen(colour::orange);
    // The second word follows the first one's advance plus a gap of 0.22 h, on the same baseline.
    p.drawText(QPointF(x + fb.horizontalAdvance(name) + h * 0.22, baseline),
               QStringLiteral("PLAYER"));
}

void appIcon(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const QRectF r = inner(s, 1.0);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, colour::orangeLight);
    fill.setColorAt(1, colour::orangeDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The corner radius is 22% of the width, so 11 px on the 50 px icon.
    p.drawRoundedRect(r, s.width() * 0.22, s.width() * 0.22);
    // The lens is inset 12% of the width on each side, so 6 px on the 50 px icon.
    symbolLensMark(
        p, r.adjusted(s.width() * 0.12, s.width() * 0.12, -s.width() * 0.12, -s.width() * 0.12),
        QColor(255, 255, 255), QColor(40, 40, 40));
}

void windowBackground(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    p.fillRect(QRectF(0, 0, w, h), colour::background);
    // Title band with the logo, the buttons and the language choice.
    QLinearGradient band(0, 0, 0, 108);
    band.setColorAt(0, QColor(34, 34, 34));
    band.setColorAt(1, QColor(27, 27, 27));
    p.fillRect(QRectF(0, 0, w, 108), band);
    p.fillRect(QRectF(0, 108, w, 1), QColor(52, 52, 52));
    // The 3-row orange accent overlaps the band's last rows and the 1-px line at row 108.
    p.fillRect(QRectF(20, 106, 280, 3), colour::orange);
    // Panel behind the seek bar, the telemetry panels and the transport bar.
    p.setPen(QPen(QColor(42, 42, 42), 1));
    p.setBrush(QColor(26, 26, 26));
    // The fixed 1189 x 335 panel starts at row 737.5; the half-pixel offsets keep its 1 px outline
    // sharp.
    p.drawRoundedRect(QRectF(9.5, 737.5, 1189, 335), 6, 6);
    // Window edge.
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}

void helpBackground(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(36, 36, 36));
    bg.setColorAt(1, QColor(20, 20, 20));
    p.fillRect(QRectF(0, 0, w, h), bg);
    // Large faint lens on the right, behind nothing but the background.
    p.save();
    p.setOpacity(0.35);
    symbolLensMark(p, QRectF(282, 96, 100, 100), QColor(90, 90, 90), QColor(50, 50, 50));
    p.restore();
    p.save();
    // The logo is drawn at the same 263 x 34 size as logo.png, shifted to (30, 28).
    p.translate(30, 28);
    logo(p, QSize(263, 34));
    p.restore();
    p.fillRect(QRectF(30, 76, w - 60, 2), colour::orange);
    // Footer with the OK button.
    p.fillRect(QRectF(0, 236, w, h - 236), QColor(16, 16, 16, 180));
    p.fillRect(QRectF(0, 236, w, 1), QColor(55, 55, 55));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner(s));
}

// Panel behind the G-sensor graph. The graph is drawn on a 349 x 119 grid
// scaled to the panel, so the lines follow that grid.
void gsensorBackground(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    // Scale factors from the 349 x 119 grid to the panel. For the 929 x 138 picture they are about
    // 2.662 and 1.160.
    const qreal sx = w / 349.0, sy = h / 119.0;
    p.fillRect(QRectF(0, 0, w, h), QColor(28, 28, 28));
    p.setPen(QPen(colour::edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner(s), 4, 4);

    const qreal left = 26 * sx, right = 337 * sx;
    // Grid rows 61, 37 and 85 become about 70.7, 42.9 and 98.6 on the 138-row panel.
    const qreal zero = 61 * sy, plus = 37 * sy, minus = 85 * sy;
    // Eleven vertical ticks, at the two ends and nine between, each reaching 6 px beyond the ±1G
    // lines.
    for (int i = 0; i <= 10; ++i) {
        const qreal x = left + (right - left) * i / 10.0;
        p.fillRect(QRectF(x, plus - 6, 1, minus - plus + 12), QColor(40, 40, 40));
    }
    QPen dashed(QColor(70, 70, 70), 1, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QPointF(left, plus), QPointF(right, plus));
    p.drawLine(QPointF(left, minus), QPointF(right, minus));
    p.setPen(QPen(QColor(92, 92, 92), 1));
    p.drawLine(QPointF(left, zero), QPointF(right, zero));

    // The value labels are right-aligned in boxes that end 8 px left of the graph's left edge.
    const qreal labelW = left - 12;
    // The label size is 11% of the height, so 15 px on the 138-row panel.
    const int px = qRound(h * 0.11);
    drawLabel(p, QRectF(4, plus - 10, labelW, 20), QStringLiteral("+1G"), Lang::En, px,
              colour::textDim, Qt::AlignRight, false);
    drawLabel(p, QRectF(4, zero - 10, labelW, 20), QStringLiteral("0"), Lang::En, px,
              colour::textGrey, Qt::AlignRight, false);
    drawLabel(p, QRectF(4, minus - 10, labelW, 20), QStringLiteral("-1G"), Lang::En, px,
              colour::textDim, Qt::AlignRight, false);
    symbolAxes(p, QRectF(12, 8, h * 0.19, h * 0.19));
}

// Panel behind the speed figure, which is drawn right-aligned ending at about
// x 220 of a 349 x 119 grid; the unit stands right of it.
void speedBackground(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    const qreal sx = w / 349.0, sy = h / 119.0;
    p.fillRect(QRectF(0, 0, w, h), QColor(28, 28, 28));
    p.setPen(QPen(colour::edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner(s), 4, 4);
    symbolGauge(p, QRectF(10, 8, h * 0.2, h * 0.2), QColor(130, 130, 130), colour::orange);
    // A faint rule at grid row 97, from grid x 30 to 330.
    p.fillRect(QRectF(30 * sx, 97 * sy, 300 * sx, 1), QColor(58, 58, 58));
    // The unit box starts at grid x 226, just right of where the speed figure ends, and is
    // left-aligned.
    drawLabel(p, QRectF(226 * sx, 72 * sy, 118 * sx, 18 * sy), QStringLiteral("km/h"), Lang::En,
              qRound(h * 0.14), colour::textGrey, Qt::AlignLeft);
}

void listBackground(QPainter& p, const QSize& s) {
    // Integer drawing: with the default pen, drawRect on (w-1, h-1) puts the 1 px outline on the
    // picture's last column and row.
    p.fillRect(QRect(QPoint(0, 0), s), colour::panel);
    p.setPen(colour::edge);
    p.drawRect(QRect(0, 0, s.width() - 1, s.height() - 1));
}

void separator(QPainter& p, const QSize& s) {
    // The line is opaque in the middle and fades to transparent at both ends, so the picture is
    // listed as not opaque.
    QLinearGradient line(0, 0, 0, s.height());
    line.setColorAt(0, QColor(110, 110, 110, 0));
    line.setColorAt(0.5, QColor(110, 110, 110, 255));
    line.setColorAt(1, QColor(110, 110, 110, 0));
    p.fillRect(QRect(QPoint(0, 0), s), line);
}

// A plain vertical gradient over the whole picture, shared by the bars and the row highlight.
void barFill(QPainter& p, const QSize& s, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(0, 0, 0, s.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(QRect(QPoint(0, 0), s), fill);
}

void sliderHandle(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    // An inset of 1 px keeps the 2 px orange rim fully inside the picture.
    const QRectF r = inner(s, 1.0);
    p.setPen(QPen(colour::orange, 2));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(r);
}

void frameButton(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal h = s.height();
    const QRectF r = inner(s, 1.0);
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(60, 60, 60));
    fill.setColorAt(1, QColor(34, 34, 34));
    p.setPen(QPen(QColor(96, 96, 96), 1.5));
    p.setBrush(fill);
    // A radius of half the height minus 1 gives a pill shape.
    p.drawRoundedRect(r, h / 2 - 1, h / 2 - 1);
    const qreal fh = h * 0.66;
    // The frame-step symbol is 1.5 times as wide as it is tall and centred, using 66% of the
    // height.
    symbolFrameStep(p, QRectF(s.width() / 2 - fh * 0.75, (h - fh) / 2, fh * 1.5, fh),
                    QColor(232, 232, 232));
}

void languageButton(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal h = s.height();
    p.setPen(QPen(QColor(78, 78, 78), 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(inner(s), 5, 5);
    symbolGlobe(p, QRectF(h * 0.22, h * 0.18, h * 0.64, h * 0.64), QColor(210, 210, 210));
    // Each language by a letter of its own script.
    drawLabel(p, QRectF(h, 0, s.width() - h * 1.9, h), QStringLiteral("가 · A · あ"), Lang::Ko,
              qRound(h * 0.5), colour::text);
    p.setPen(Qt::NoPen);
    p.setBrush(colour::orange);
    // A small orange down-pointing triangle centred half a height from the right edge.
    const qreal cx = s.width() - h * 0.5, cy = h * 0.5;
    p.drawPolygon(QPolygonF({QPointF(cx - h * 0.16, cy - h * 0.08),
                             QPointF(cx + h * 0.16, cy - h * 0.08), QPointF(cx, cy + h * 0.12)}));
}

void copyTab(QPainter& p, const QSize& s) {
    beginAntialiased(p);
    const qreal w = s.width(), h = s.height();
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(48, 48, 48));
    fill.setColorAt(1, QColor(32, 32, 32));
    p.fillRect(QRectF(0, 0, w, h), fill);
    p.fillRect(QRectF(0, h - 2, w, 2), QColor(64, 64, 64));
    p.fillRect(QRectF(0, 0, w, 1), QColor(60, 60, 60));
    // A 1 px vertical line on the left edge, 4 px short of the top and the bottom.
    p.fillRect(QRectF(0, 4, 1, h - 8), QColor(70, 70, 70));
    const qreal side = h * 0.66;
    // The card is drawn 0.84 times as wide as it is tall and centred, at 66% of the height.
    symbolSdCard(p, QRectF(w / 2 - side * 0.42, (h - side) / 2, side * 0.84, side),
                 QColor(200, 200, 200), colour::orange);
}

}  // namespace

// Lists every picture in a fixed order. Paths are relative, the sizes are the pixel sizes each
// draw function receives, and the flag marks pictures with no transparent pixels.
std::vector<Picture> allPictures() {
    std::vector<Picture> list;
    auto add = [&list](const QString& path, int w, int h, bool opaque,
                       std::function<void(QPainter&, const QSize&)> draw) {
        // The draw function is moved into the entry. Each lambda below holds copies of everything
        // it needs.
        list.push_back(Picture{path, QSize(w, h), opaque, std::move(draw)});
    };
    const Lang langs[] = {Lang::Ko, Lang::En, Lang::Ja};

    // Window, panels and slider parts.
    add("vlm_bg.jpg", 1920, 1080, true, windowBackground);
    add("velmor.png", 50, 50, false, appIcon);
    add("logo.png", 263, 34, false, [](QPainter& p, const QSize& s) { logo(p, s); });
    add("playbar_bg.png", 1008, 94, true,
        [](QPainter& p, const QSize& s) { barFill(p, s, QColor(32, 32, 32), QColor(28, 28, 28)); });
    add("list_bg.png", 285, 600, true, listBackground);
    add("gsensor_bg.png", 929, 138, true, gsensorBackground);
    add("speed_bg.png", 226, 138, true, speedBackground);
    // Not opaque because the separator fades to transparent at its ends.
    add("bar_bg.png", 2, 35, false, separator);
    add("velmor-lume/help.png", 400, 300, true, helpBackground);
    add("new이미지/bar_gsensor_bg.png", 927, 11, true,
        [](QPainter& p, const QSize& s) { barFill(p, s, QColor(86, 86, 86), QColor(70, 70, 70)); });
    add("new이미지/bar_speed_bg.png", 192, 11, true,
        [](QPainter& p, const QSize& s) { barFill(p, s, QColor(86, 86, 86), QColor(70, 70, 70)); });
    add("new이미지/table_rollover.png", 712, 30, true, [](QPainter& p, const QSize& s) {
        barFill(p, s, QColor(0xff, 0x9c, 0x14), colour::orangeDark);
    });
    add("new이미지/ico_bar_control.png", 12, 12, false, sliderHandle);

    // Speed indicator: normal speed, then the three play speeds.
    add("new이미지/speed_zone_bg.png", 40, 36, false, [](QPainter& p, const QSize& s) {
        speedZone(p, s, QStringLiteral("×1"), colour::textDim, QColor(70, 70, 70),
                  QColor(34, 34, 34));
    });
    add("new이미지/speed_zone_bg1.png", 40, 36, false, [](QPainter& p, const QSize& s) {
        speedZone(p, s, QStringLiteral("×1"), colour::green, colour::green, QColor(34, 34, 34));
    });
    add("new이미지/speed_zone_bg2.png", 40, 36, false, [](QPainter& p, const QSize& s) {
        speedZone(p, s, QStringLiteral("×2"), colour::orange, colour::orange, QColor(34, 34, 34));
    });
    add("new이미지/speed_zone_bg3.png", 40, 36, false, [](QPainter& p, const QSize& s) {
        speedZone(p, s, QStringLiteral("×4"), QColor(255, 255, 255), colour::orangeLight,
                  colour::orange);
    });

    // Transport bar.
    struct Round {
        // File name of the unpressed picture.
        const char* off;
        // File name of the pressed picture.
        const char* on;
        int w, h;
        Symbol symbol;
        bool main;
        // Fraction of the disc's diameter that the symbol takes.
        qreal scale;
    };
    const Round rounds[] = {
        {"btn_play.png", "btn_play_ov.png", 103, 102, symbolPlay, true, 0.42},
        {"btn_pause.png", "btn_pause_ov.png", 103, 102, symbolPause, true, 0.4},
        {"btn_stop.png", "btn_stop_ov.png", 72, 72, symbolStop, false, 0.38},
        {"btn_prev.png", "btn_prev_ov.png", 72, 72, symbolSkipBack, false, 0.42},
        {"btn_next.png", "btn_next_ov.png", 72, 72, symbolSkipForward, false, 0.42},
        {"btn_previous2_off.png", "btn_previous2_on.png", 72, 72, symbolSlower, false, 0.46},
        {"btn_play2_off.png", "btn_play2_on.png", 72, 72, symbolFaster, false, 0.46},
    };
    // Each round button yields two pictures, unpressed then pressed. The fields are copied into
    // locals so each lambda holds its own values and does not depend on the rounds array, which
    // ends with this function.
    for (const Round& r : rounds) {
        for (bool pressed : {false, true}) {
            const Symbol symbol = r.symbol;
            const bool main = r.main;
            const qreal scale = r.scale;
            add(QString::fromLatin1(pressed ? r.on : r.off), r.w, r.h, false,
                [=](QPainter& p, const QSize& s) {
                    roundButton(p, s, symbol, pressed, main, scale);
                });
        }
    }
    add("btn_frame.png", 86, 36, false, frameButton);
    // The two speaker icons differ only in their ink and in the flag passed to symbolSpeaker.
    add("ico_audio.png", 24, 24, false, [](QPainter& p, const QSize& s) {
        beginAntialiased(p);
        symbolSpeaker(p, QRectF(1, 2, s.width() - 2, s.height() - 4), QColor(225, 225, 225), false,
                      colour::orange);
    });
    add("ico_audio_out.png", 24, 24, false, [](QPainter& p, const QSize& s) {
        beginAntialiased(p);
        symbolSpeaker(p, QRectF(1, 2, s.width() - 2, s.height() - 4), QColor(150, 150, 150), true,
                      colour::orange);
    });

    // Window controls and the report button.
    add("btn_close_on.png", 32, 27, false,
        [](QPainter& p, const QSize& s) { smallButton(p, s, symbolClose, 11); });
    // The four window-control pictures share one size. Only the symbol and its side change, which
    // is 11 px for close and 13 px for the others.
    add("btn_minimum_on.png", 32, 27, false,
        [](QPainter& p, const QSize& s) { smallButton(p, s, symbolMinimise, 13); });
    add("btn_max.png", 32, 27, false,
        [](QPainter& p, const QSize& s) { smallButton(p, s, symbolMaximise, 13); });
    add("btn_min.png", 32, 27, false,
        [](QPainter& p, const QSize& s) { smallButton(p, s, symbolRestore, 13); });
    add("btn_print.png", 32, 27, false,
        [](QPainter& p, const QSize& s) { smallButton(p, s, symbolPrinter, 17); });
    add("btn_lang.png", 123, 28, false, languageButton);
    add("SD1.png", 62, 45, true, copyTab);

    // Top bar buttons with words, in the three languages. In the window the
    // pictures' top rows stand in one line, but the capture button is higher
    // and taller than the others: its plate fills its lower rows, so that it
    // lines up with theirs, and the others' plates are about as high.
    struct Top {
        // Korean file name of the off picture; variant derives the other languages' paths.
        const char* off;
        const char* on;
        Symbol symbol;
        const Words* words;
        // Picture size per language, indexed in the order of langs: Ko, En, Ja.
        QSize size[3];
        // Plate rows within the picture, given as top, height.
        TopPlate plate;
    };
    // The plate height all top buttons except capture share, and also the base for the word size.
    constexpr qreal plateHeight = 29;
    // The capture plate covers rows 11 to 38 of a 38-row picture. The others cover rows 0 to 29 of
    // pictures 31 to 35 rows tall.
    const Top tops[] = {
        {"btn_capture_off.png",
         "btn_capture_on.png",
         symbolCamera,
         &kCapture,
         {QSize(129, 38), QSize(118, 38), QSize(154, 38)},
         {11, 27}},
        {"btn_adjus_off.png",
         "btn_adjus_on.png",
         symbolAdjust,
         &kAdjust,
         {QSize(123, 32), QSize(123, 32), QSize(123, 32)},
         {0, plateHeight}},
        {"btn_file_off.png",
         "btn_file_on.png",
         symbolFolder,
         &kOpen,
         {QSize(84, 35), QSize(81, 35), QSize(117, 35)},
         {0, plateHeight}},
        {"btn_info_off.png",
         "btn_info_on.png",
         symbolInfo,
         &kAbout,
         {QSize(124, 32), QSize(97, 33), QSize(154, 32)},
         {0, plateHeight}},
        {"btn_setting_off.png",
         "btn_setting_on.png",
         symbolGear,
         &kSettings,
         {QSize(107, 31), QSize(107, 31), QSize(107, 31)},
         {0, plateHeight}},
    };
    // The word size has to be final before the second loop, because its lambdas capture wordSize
    // by value.
    for (int l = 0; l < 3; ++l) {
        const Lang lang = langs[l];
        // One size for the words of a language: the largest at which each fits.
        // Kana and kanji fill their whole height, and are kept a little smaller.
        int wordSize = qRound(plateHeight * (lang == Lang::Ja ? 0.58 : 0.66));
        for (const Top& t : tops) {
            const QString word = t.words->in(lang);
            // Room on the Korean capture button: a 27-row plate gives an icon ending at 18.4 and a
            // word start of 21.6, so 129 - 21.6 - 8.9 = 98.5 px.
            const qreal room = topWordBox(t.plate, t.size[l].width()).width();
            while (wordSize > 6 && labelWidth(word, lang, wordSize) > room) --wordSize;
        }
        for (const Top& t : tops) {
            for (bool on : {false, true}) {
                const Symbol symbol = t.symbol;
                const QString word = t.words->in(lang);
                const TopPlate plate = t.plate;
                // The path comes from variant, so English and Japanese pictures go into their
                // folders with a suffix. The size comes from that language's entry.
                add(variant(QString::fromLatin1(on ? t.on : t.off), lang), t.size[l].width(),
                    t.size[l].height(), false, [=](QPainter& p, const QSize& s) {
                        topButton(p, s, symbol, word, lang, on, plate, wordSize);
                    });
            }
        }
    }

    // Category tabs. The all tab keeps its three languages in the root
    // ("_en", "_jp"); the form's own copy of it lies in new이미지/.
    const char* allSuffix[] = {"", "_en", "_jp"};
    for (int l = 0; l < 3; ++l) {
        for (bool on : {false, true}) {
            const Lang lang = langs[l];
            // Example: on and English give "tap_all_on_en.png"; off and Korean give
            // "tap_all_off.png".
            add(QStringLiteral("tap_all_%1%2.png")
                    .arg(on ? "on" : "off", QString::fromLatin1(allSuffix[l])),
                164, 45, true,
                [=](QPainter& p, const QSize& s) { tab(p, s, kAll.in(lang), lang, on, 0.95); });
        }
    }
    // A Korean off copy of the all tab, drawn the same way as the root one.
    add("new이미지/tap_all_off.png", 164, 45, true,
        [](QPainter& p, const QSize& s) { tab(p, s, kAll.ko, Lang::Ko, false, 0.95); });

    struct Tab {
        // Korean base name without extension; "_on.jpg" or "_off.jpg" and the language path are
        // added below.
        const char* name;
        const Words* words;
        // Fraction of the picture's width that shows in the button, passed to tab.
        qreal visible;
        Symbol symbol;
    };
    // The category tab pictures are 238 wide in buttons of about 162, so only
    // their middle shows; the list and map tabs show whole.
    const Tab tabs[] = {
        {"tap_always", &kAlways, 0.66, nullptr}, {"tap_event", &kEvent, 0.66, nullptr},
        {"tap_user", &kManual, 0.66, nullptr},   {"tap_list", &kList, 0.92, symbolList},
        {"tap_map", &kMap, 0.92, symbolMapPin},
    };
    for (const Tab& t : tabs) {
        // The list and map tabs are chosen by name and get the larger 357 x 52 picture; the others
        // are 238 x 47.
        const bool wide = QByteArray(t.name) == "tap_list" || QByteArray(t.name) == "tap_map";
        for (const Lang lang : langs) {
            for (bool on : {false, true}) {
                // Example: "tap_event" on gives "tap_event_on.jpg", which variant turns into
                // "english/tap_event_on_en.jpg" for English.
                const QString name =
                    QStringLiteral("%1_%2.jpg").arg(QString::fromLatin1(t.name), on ? "on" : "off");
                int w = wide ? 357 : 238, h = wide ? 52 : 47;
                // The English "user off" tab is one line shorter than its siblings.
                if (lang == Lang::En && !on && QByteArray(t.name) == "tap_user") h = 46;
                const QString word = t.words->in(lang);
                const qreal visible = t.visible;
                const Symbol symbol = t.symbol;
                add(variant(name, lang), w, h, true, [=](QPainter& p, const QSize& s) {
                    tab(p, s, word, lang, on, visible, symbol);
                });
            }
        }
    }

    // Opening pictures of the two video areas.
    add("intro_front.jpg", 1187, 599, true,
        [](QPainter& p, const QSize& s) { intro(p, s, false, Lang::Ko); });
    add("english/intro_front_en.jpg", 1187, 599, true,
        [](QPainter& p, const QSize& s) { intro(p, s, false, Lang::En); });
    add("japanese/intro_front_ja.jpg", 1187, 600, true,
        [](QPainter& p, const QSize& s) { intro(p, s, false, Lang::Ja); });
    add("intro_rear.jpg", 697, 468, true,
        [](QPainter& p, const QSize& s) { intro(p, s, true, Lang::Ko); });
    add("english/intro_rear_en.jpg", 697, 468, true,
        [](QPainter& p, const QSize& s) { intro(p, s, true, Lang::En); });
    add("japanese/intro_rear_ja.jpg", 698, 467, true,
        [](QPainter& p, const QSize& s) { intro(p, s, true, Lang::Ja); });
    // A second Japanese rear picture under another name, drawn exactly like the one above it.
    add("japanese/intro_rear_lume_ja.jpg", 698, 467, true,
        [](QPainter& p, const QSize& s) { intro(p, s, true, Lang::Ja); });

    // Map panel error picture: Korean in new이미지/, the others as usual.
    add("new이미지/list_bg2.jpg", 712, 353, true,
        [](QPainter& p, const QSize& s) { noMap(p, s, Lang::Ko); });
    add("english/list_bg2_en.jpg", 712, 353, true,
        [](QPainter& p, const QSize& s) { noMap(p, s, Lang::En); });
    add("japanese/list_bg2_ja.jpg", 712, 353, true,
        [](QPainter& p, const QSize& s) { noMap(p, s, Lang::Ja); });

    // The list holds the pictures in the order they were added: shared parts first, then the
    // language variants.
    return list;
}

}  // namespace pictures
