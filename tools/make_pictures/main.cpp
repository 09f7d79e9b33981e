// Draws the pictures of the viewer into its resource folder and writes the
// resource list that compiles them in, or checks an existing folder against
// the list of pictures.
//
//   make_pictures <resource-folder>          draw everything, write resources.qrc
//   make_pictures --check <resource-folder>  every listed picture exists at its size
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>

#include "canvas.h"
#include "pictures.h"

namespace {

const char* const kQrcName = "resources.qrc";
// Every entry written to the resource list goes under this one prefix.
const char* const kPrefix = "/Quarnix/Resources";

// Decided by suffix alone and case-sensitively, so "x.PNG" is not a picture.
bool isPicturePath(const QString& path) {
    return path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg"));
}

// Root files first, then the folders, each sorted by name.
bool qrcOrder(const QString& a, const QString& b) {
    // Any entry without a slash sorts before every entry inside a folder, so "b.png" precedes
    // "a/x.png". Within each group, plain string order applies.
    const bool aRoot = !a.contains(QLatin1Char('/')), bRoot = !b.contains(QLatin1Char('/'));
    if (aRoot != bRoot) return aRoot;
    return a < b;
}

// Collects the text of every file element, whatever qresource it belongs to. If the file cannot be
// opened, it returns an empty list with error set. On malformed XML, it returns the entries read
// so far together with the parser's message.
QStringList readQrcFiles(const QString& qrcPath, QString* error) {
    QStringList files;
    QFile file(qrcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(qrcPath);
        return files;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("file"))
            files << xml.readElementText().trimmed();
    }
    if (xml.hasError() && error) *error = QStringLiteral("%1: %2").arg(qrcPath, xml.errorString());
    return files;
}

bool writePicture(const pictures::Picture& pic, const QString& folder) {
    // Opaque pictures have no alpha and start filled with the background colour. The others start
    // fully transparent.
    QImage image(pic.size, pic.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(pic.opaque ? pictures::colour::background : QColor(Qt::transparent));
    {
        // The painter lives only in this block, so painting ends before the image is written.
        QPainter painter(&image);
        pic.draw(painter, pic.size);
    }
    const QString path = folder + QLatin1Char('/') + pic.path;
    // Creates any subfolders that pic.path names.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path);
    if (pic.path.endsWith(QLatin1String(".jpg"))) {
        writer.setFormat("jpeg");
        // Small pictures carry words: keep their edges clean.
        writer.setQuality(pic.size.width() * pic.size.height() > 200000 ? 88 : 95);
        writer.setOptimizedWrite(true);
    } else {
        writer.setFormat("png");
        writer.setQuality(0);  // strongest compression
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

bool writeQrc(const std::vector<pictures::Picture>& list, const QString& folder) {
    const QString qrcPath = folder + QLatin1Char('/') + QLatin1String(kQrcName);
    QStringList files;
    for (const auto& pic : list) files << pic.path;
    std::sort(files.begin(), files.end(), qrcOrder);

    // Entries that are not pictures (the map pages) belong to others: keep them.
    QStringList kept;
    // Non-picture entries of an existing list are appended once each, after the sorted pictures.
    // Old picture entries are dropped and replaced by the current ones, and any read error is
    // ignored.
    if (QFile::exists(qrcPath)) {
        QString error;
        for (const QString& f : readQrcFiles(qrcPath, &error))
            if (!isPicturePath(f) && !kept.contains(f)) kept << f;
    }
    files << kept;

    // QSaveFile replaces the list only on commit, so a failed write leaves the previous file in
    // place.
    QSaveFile out(qrcPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream ts(&out);
    ts.setCodec("UTF-8");
    ts << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    ts << "    <qresource prefix=\"" << kPrefix << "\">\n";
    for (const QString& f : files)
        ts << "        <file compression-algorithm=\"none\">" << f.toHtmlEscaped() << "</file>\n";
    ts << "    </qresource>\n</RCC>\n";
    ts.flush();
    return out.commit();
}

int generate(const QString& folder) {
    QString missing;
    // Fonts are checked before anything is drawn, so a missing face writes no files.
    if (!pictures::fontsAvailable(&missing)) {
        std::fprintf(stderr, "font \"%s\" is not installed (Debian package fonts-noto-cjk)\n",
                     qPrintable(missing));
        return 1;
    }
    const auto list = pictures::allPictures();
    qint64 bytes = 0;
    for (const auto& pic : list) {
        // Stops at the first failed picture; the pictures before it stay written and the list is
        // not touched.
        if (!writePicture(pic, folder)) return 1;
        bytes += QFileInfo(folder + QLatin1Char('/') + pic.path).size();
    }
    if (!writeQrc(list, folder)) {
        std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(folder), kQrcName);
        return 1;
    }
    std::printf("%d pictures, %lld bytes, and %s written to %s\n", int(list.size()),
                static_cast<long long>(bytes), kQrcName, qPrintable(folder));
    return 0;
}

int check(const QString& folder) {
    QMap<QString, QSize> expected;
    // If two pictures share a path, the later one's size is the one expected.
    for (const auto& pic : pictures::allPictures()) expected.insert(pic.path, pic.size);

    QString error;
    const QStringList files =
        readQrcFiles(folder + QLatin1Char('/') + QLatin1String(kQrcName), &error);
    QStringList problems;
    if (!error.isEmpty()) problems << error;
    for (const QString& f : files) {
        const QString path = folder + QLatin1Char('/') + f;
        // Every listed entry must exist, including non-picture entries, which are checked for
        // nothing else.
        if (!QFileInfo::exists(path)) {
            problems << QStringLiteral("%1: listed but missing").arg(f);
            continue;
        }
        if (!isPicturePath(f)) continue;
        QImageReader reader(path);
        const QSize size = reader.size();
        const QByteArray want = f.endsWith(QLatin1String(".png")) ? "png" : "jpeg";
        // The format the reader detects must match the one the suffix implies.
        if (reader.format() != want)
            problems
                << QStringLiteral("%1: stored as %2").arg(f, QString::fromLatin1(reader.format()));
        if (!expected.contains(f))
            problems << QStringLiteral("%1: not a picture of the viewer").arg(f);
        else if (size != expected.value(f))
            problems << QStringLiteral("%1: %2 x %3, expected %4 x %5")
                            .arg(f)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(expected.value(f).width())
                            .arg(expected.value(f).height());
    }
    // Also reports every picture of the viewer that the list lacks.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!files.contains(it.key()))
            problems
                << QStringLiteral("%1: not listed in %2").arg(it.key(), QLatin1String(kQrcName));

    for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
    if (!problems.isEmpty()) return 1;
    std::printf("%d entries of %s checked\n", int(files.size()), kQrcName);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Runs without a display by default; a platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Only these two argument forms are accepted. Anything else, including a lone argument
    // starting with "--", prints the usage and exits with 2.
    if (args.size() == 2 && args.at(0) == QLatin1String("--check"))
        return check(QDir(args.at(1)).absolutePath());
    if (args.size() == 1 && !args.at(0).startsWith(QLatin1String("--")))
        return generate(QDir(args.at(0)).absolutePath());
    std::fprintf(stderr,
                 "usage: make_pictures <resource-folder>\n"
                 "       make_pictures --check <resource-folder>\n");
    return 2;
}
