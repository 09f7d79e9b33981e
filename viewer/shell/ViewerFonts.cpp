#include "ViewerFonts.h"

#include <QAbstractSpinBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>

namespace {

// The point size the form gave a widget, kept when the fit first changes it.
const char formPointSize[] = "velmorFormPointSize";
// Pixels a button's text keeps from the ends of the button.
constexpr int buttonRoom = 3;
constexpr int smallestPointSize = 6;

// The width a widget gives its text, and the text; 0 for widgets without one.
int roomOf(QWidget* widget, QString* text) {
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = *text = button->text();
        // A text set to the left needs the room at its right end only.
        const bool left = button->styleSheet().contains(QLatin1String("text-align: left"));
        return button->style()
                   ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                   .width() -
               (left ? 1 : 2) * buttonRoom;
    }
    if (auto* field = qobject_cast<QAbstractSpinBox*>(widget)) {
        QStyleOptionSpinBox option;
        option.initFrom(field);
        option.frame = field->hasFrame();
        option.buttonSymbols = field->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                             QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        *text = field->text();
        // The field's line edit keeps two pixels at each end.
        return field->style()
                   ->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, field)
                   .width() -
               4;
    }
    return 0;
}

void substitute(const char* family, const QStringList& standIns) {
    QFont::insertSubstitutions(QString::fromUtf8(family), standIns);
}

void insertAll() {
    // The time readout is 38 pixels wide at 1024x576; a narrow sans keeps its
    // digits inside (a Hangul text falls back to a Korean font per glyph).
    const QStringList malgun = {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("NanumGothic")};
    substitute("맑은 고딕", malgun);
    substitute("Malgun Gothic", malgun);
    // The Korean language button and the loading notice.
    const QStringList gulim = {QStringLiteral("NanumGothic"), QStringLiteral("Baekmuk Gulim")};
    substitute("굴림", gulim);
    substitute("Gulim", gulim);
    substitute("Meiryo UI", {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("NanumGothic")});
    substitute("Agency FB", {QStringLiteral("Liberation Sans Narrow")});
    // Liberation Sans has Arial's metrics. The dialogs' Korean and Japanese
    // texts are in Arial too: one CJK font for all their glyphs (its Hangul is
    // the Korean one), or a Japanese text after a switch from another system
    // language mixes kanji and kana of differently weighted fonts.
    substitute("Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK JP")});
    // Texts in the desktop's default font (the tables' headers) likewise.
    const QFont standard = QGuiApplication::font();
    QFont::insertSubstitutions(standard.family(),
                               {QFontInfo(standard).family(), QStringLiteral("Noto Sans CJK JP")});
}

}  // namespace

void initViewerFonts() {
    static const bool inserted = (insertAll(), true);
    Q_UNUSED(inserted);
}

void fitTextToBox(QWidget* widget) {
    QString text;
    const int room = roomOf(widget, &text);
    if (room <= 0 || text.isEmpty()) return;
    QFont font = widget->font();
    const QVariant kept = widget->property(formPointSize);
    const int formSize = kept.isValid() ? kept.toInt() : font.pointSize();
    if (formSize <= 0) return;
    int size = formSize;
    for (; size > smallestPointSize; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) break;
    }
    font.setPointSize(size);
    if (size != formSize) widget->setProperty(formPointSize, formSize);
    if (font != widget->font()) widget->setFont(font);
}

void restoreFormFont(QWidget* widget) {
    const QVariant kept = widget->property(formPointSize);
    if (!kept.isValid()) return;
    widget->setProperty(formPointSize, QVariant());
    QFont font = widget->font();
    font.setPointSize(kept.toInt());
    widget->setFont(font);
}
