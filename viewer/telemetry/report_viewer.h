#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

#include "ui_report_viewer.h"

class MapNetworkManager;
class QPrinter;
class QResizeEvent;

// The window that shows an accident report page and prints it. One window is
// made per report; it is not modal and stays until the main window ends.
class report_viewer : public QDialog {
    Q_OBJECT

public:
    report_viewer(QWidget* parent, Qt::WindowFlags flags, QString language);
    ~report_viewer() override;

    // Loads the page that belongs to a front capture and returns once the
    // page has finished loading, successfully or not; events are handled
    // meanwhile.
    void loadReport(QString imagePath);
    QString pagePath() const { return reportPagePath; }

    // A4 portrait in high resolution, margins 18, 18, 0 and 20 mm (left, top,
    // right, bottom), all pages.
    static void setUpPrinter(QPrinter& printer);
    // Prints the page as it is shown on the given printer.
    void printTo(QPrinter& printer);

    Ui_report_viewer ui;

public slots:
    void reloadButtonClicked();
    void printButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page as it was made: the size of the view it was laid out for.
    static constexpr int pageWidth = 620;
    static constexpr int pageHeight = 960;
    void fitPageToView();

    QString language;
    QString reportPagePath;
    MapNetworkManager* mapService = nullptr;
};
