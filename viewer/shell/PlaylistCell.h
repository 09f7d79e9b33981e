#pragma once

#include <QTableWidgetItem>

// A cell of a category table: white text on the row's background, black on
// even rows and rgb(15, 15, 15) on odd ones, with the alignment of its column.
// These are answered from the row and column instead of being stored in each
// of the tens of thousands of cells a card fills; a value set on the cell
// afterwards takes precedence as usual.
class PlaylistCell : public QTableWidgetItem {
public:
    PlaylistCell(const QString& text, Qt::Alignment alignment, bool oddRow);

    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override;

private:
    Qt::Alignment alignment;
    bool oddRow;
};
