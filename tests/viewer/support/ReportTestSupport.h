#pragma once

// Helpers for the snapshot and report tests: pictures of one colour, the save
// dialog answered like a user, and a printed PDF read back with poppler's
// tools.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "Printers.h"
#include "TestFiles.h"

inline void writePicture(const QString& path, const QColor& colour, QSize size = {640, 360}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(path, "JPEG")) qFatal("cannot write %s", qPrintable(path));
}

// Answers the next save dialog with `path` (or cancels it when empty) and
// tells the file name it proposed.
class SaveDialogAnswer : public QObject {
public:
    explicit SaveDialogAnswer(QString path) : answer(std::move(path)) {
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            if (caption.isEmpty()) {
                if (onShown) onShown();
                proposed = dialog->selectedFiles().value(0).section('/', -1);
                caption = dialog->windowTitle();
                filters = dialog->nameFilters();
            }
            if (answer.isEmpty()) {
                poll.stop();
                dialog->reject();
                return;
            }
            // Typed into the name field, as a user does; the dialog may still
            // be setting itself up, so it is typed again until it holds.
            dialog->setDirectory(QFileInfo(answer).path());
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
                edit->setText(QFileInfo(answer).fileName());
            else
                dialog->selectFile(answer);
            if (dialog->selectedFiles().value(0) != answer) {
                // A test fails rather than hangs on a dialog that never takes it.
                if (clock.elapsed() > 15000) {
                    poll.stop();
                    dialog->reject();
                }
                return;
            }
            poll.stop();
            QMetaObject::invokeMethod(dialog, "accept");
        });
        clock.start();
        poll.start();
    }
    QString answer;
    std::function<void()> onShown;  // called when the dialog shows
    QString proposed;
    QString caption;
    QStringList filters;

private:
    QTimer poll;
    QElapsedTimer clock;
};

// A printed PDF: its pages, paper, text and the first page as a picture.
struct PrintedPdf {
    int pages = 0;
    QString pageSize;
    QString text;
    QImage firstPage;
};

inline PrintedPdf readPdf(const QString& pdf, int dpi = 40) {
    PrintedPdf out;
    const QString info = runTool("pdfinfo", {pdf});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith("Pages:")) out.pages = line.section(':', 1).trimmed().toInt();
        if (line.startsWith("Page size:")) out.pageSize = line.section(':', 1).trimmed();
    }
    out.text = runTool("pdftotext", {"-layout", pdf, "-"});
    const QString stem = pdf + ".page";
    runTool("pdftoppm",
            {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", pdf, stem});
    out.firstPage.load(stem + ".ppm");
    return out;
}

// The pictures drawn into a PDF, each extracted to a file of its own.
inline QStringList printedImages(const QString& pdf) {
    const QString stem = pdf + ".image";
    runTool("pdfimages", {"-png", pdf, stem});
    QStringList files;
    const QFileInfo info(pdf);
    for (const QString& name : QDir(info.path()).entryList({info.fileName() + ".image-*.png"}))
        files << info.path() + "/" + name;
    return files;
}

// Pixels of `image` within `tolerance` of `colour` in each channel.
inline int pixelsNear(const QImage& image, const QColor& colour, int tolerance = 40) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// The report's map in a printed page: the offline map's land fills it, with
// the marker, and no empty map background shows beside the tiles.
inline void expectMapDrawn(const QImage& page) {
    const int area = page.width() * page.height();
    const int land = pixelsNear(page, QColor(0xf2, 0xef, 0xe9), 6);
    const int emptyMap = pixelsNear(page, QColor(0xdd, 0xdd, 0xdd), 4);
    const int marker = pixelsNear(page, QColor(0x26, 0x7e, 0xcb), 35);
    EXPECT_GT(land, area / 10) << "land " << land;
    EXPECT_LT(emptyMap, area / 200) << "empty " << emptyMap;
    EXPECT_GT(marker, 20) << "marker " << marker;
}
