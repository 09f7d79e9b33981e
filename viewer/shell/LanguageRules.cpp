/*
 * Pure string rules for the viewer's languages. Codes are cut from locale and translation file
 * names, and resource paths and button style sheets are built from a code or a selected flag, with
 * nothing here touching a window.
 */
#include "LanguageRules.h"

#include <QFileInfo>

#include "platform/EngineLink.h"

namespace language {

QString codeOfLocaleName(const QString& localeName) {
    const int cut = localeName.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : localeName.left(cut);
}

QString codeOfTranslationFile(const QString& fileName) {
    // completeBaseName drops only the last extension, and section(..., 2) keeps everything from
    // the third part on, so "a_b_zh_TW.qm" gives "zh_TW".
    return QFileInfo(fileName).completeBaseName().section(QLatin1Char('_'), 2);
}

QString picturePath(const QString& baseName, const QString& code) {
    const QString root = QString::fromLatin1(engine::resourcePrefix);
    const bool allTab = baseName.startsWith(QLatin1String("tap_all_"));
    const int dot = baseName.lastIndexOf(QLatin1Char('.'));
    // Stem and extension split at the last dot, and the extension keeps its dot:
    // "btn_capture_off.png" gives "btn_capture_off" and ".png".
    const QString stem = baseName.left(dot);
    const QString extension = baseName.mid(dot);

    if (code == QLatin1String("en"))
        return root + (allTab ? QString() : QStringLiteral("english/")) + stem +
               QLatin1String("_en") + extension;
    if (code == QLatin1String("ja"))
        return allTab ? root + stem + QLatin1String("_jp") + extension
                      : root + QLatin1String("japanese/") + stem + QLatin1String("_ja") + extension;
    // The built-in map error picture lies with the other panel pictures.
    if (baseName == QLatin1String("list_bg2.jpg"))
        return root + QString::fromUtf8("new이미지/") + baseName;
    return root + baseName;
}

QString buttonStyle(bool selected) {
    return QStringLiteral(
               "border-image: url(\"\");\ntext-align: left;\npadding-left: 3px;\ncolor: %1;")
        .arg(selected ? QLatin1String("rgb(255, 172, 28)") : QLatin1String("rgb(128, 128, 128)"));
}

}  // namespace language
