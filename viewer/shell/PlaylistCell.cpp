/*
 * A table cell that stores only its text and derives alignment, white text and row shading from
 * two fields when asked. data() falls back to these only when nothing was set for that role.
 */
#include "PlaylistCell.h"

#include <QBrush>

PlaylistCell::PlaylistCell(const QString& text, Qt::Alignment alignment, bool oddRow)
    : QTableWidgetItem(text), alignment(alignment), oddRow(oddRow) {}

QVariant PlaylistCell::data(int role) const {
    const QVariant stored = QTableWidgetItem::data(role);
    if (stored.isValid()) return stored;
    switch (role) {
        case Qt::TextAlignmentRole:
            return int(alignment);
        case Qt::ForegroundRole:
            return QBrush(Qt::white);
        case Qt::BackgroundRole:
            return QBrush(oddRow ? QColor(15, 15, 15) : QColor(0, 0, 0));
        default:
            return stored;
    }
}

QTableWidgetItem* PlaylistCell::clone() const { return new PlaylistCell(*this); }
