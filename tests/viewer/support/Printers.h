/*
 * Google Test prints a QString in quotes and a QStringList as a braced list of quoted items.
 */
#pragma once

// Readable test messages for Qt's text types.

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    // Each item is preceded by a blank, so an empty list prints as "{ }".
    for (const QString& text : list) *os << " \"" << text.toStdString() << '"';
    *os << " }";
}
