#include "ViewerFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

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
