#pragma once

#include <QList>
#include <QStringList>

// The grid of "Seria zamian" as rows of cells: row 0 the header, then the pairs
// (cell 0 the text to find, cell 1 its replacement). There is always at least
// one pair row.
namespace ListGrid {

using Rows = QList<QStringList>;

// The header and one empty pair row.
Rows fresh();

// "Dodaj": a single pair row with an empty find cell takes the pair, otherwise
// a row is added at the end.
void add(Rows &rows, const QString &find, const QString &replacement);

// "Usuń": the rows below current move up over it; the last row goes while two
// or more pair rows are left, a single one stays, empty.
void remove(Rows &rows, int current);

// A grid as a loaded file gives it: as many rows as lines (the first is the
// header), as many columns as the longest line (at least two here, so that
// every row has its pair), short rows filled with empty cells. A file without
// lines gives fresh() with an empty header.
Rows fromFile(const Rows &lines);

// The pairs below the header: (find, replacement).
QList<QPair<QString, QString>> pairs(const Rows &rows);

} // namespace ListGrid
