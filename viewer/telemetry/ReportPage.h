#pragma once

// The accident report page: an A4 HTML page with the title, the empty rows to
// fill in by hand, the dates, the G-sensor and GPS values, the two pictures
// and a map at the car's position. Built from given values only, so the same
// values always give the same page.

#include <QString>
#include <QStringList>

namespace report {

struct PageValues {
    QString fontFamily;
    QString title;              // "Accident Report"
    QString carNumberLabel;     // "Car No."
    QString driverLabel;        // "Driver"
    QString accidentDateLabel;  // "Accident Date"
    QString accidentDate;       // "yyyy-MM-dd HH:mm:ss" or empty
    QString reportDateLabel;    // "Report Date"
    QString reportDate;         // "yyyy-MM-dd HH:mm:ss"
    // Label and value of X, Y, Z, latitude, longitude and speed, in this order.
    QStringList data;
    QString frontPicture;  // file names beside the page
    QString rearPicture;   // empty: the front picture alone, larger
};

// The page text. Labels and values are HTML-escaped, picture names
// URL-encoded; latitude and longitude reach the map script only as numbers.
QString buildPage(const PageValues& values);

// Replaces every "%n" (n of one or two digits, 1 to values.size()) by
// values[n - 1] in one pass: a value that contains "%2" stays as it is.
QString fillPlaceholders(const QString& format, const QStringList& values);

}  // namespace report
