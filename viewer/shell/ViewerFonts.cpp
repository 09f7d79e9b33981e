#include "ViewerFonts.h"

#include <QFont>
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
    // Liberation Sans has Arial's metrics.
    substitute("Arial", {QStringLiteral("Liberation Sans")});
}

}  // namespace

void initViewerFonts() {
    static const bool inserted = (insertAll(), true);
    Q_UNUSED(inserted);
}
