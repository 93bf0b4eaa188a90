/*
 * Keeps the grid of "Seria zamian" as a header row plus pair rows. add, remove and fromFile each
 * keep at least one pair row, and pairs reads the cells below the header.
 */
#include "search/ListGrid.h"

namespace ListGrid {

Rows fresh()
{
    return {{QStringLiteral("Każde wystąpienie"), QStringLiteral("Zamień na")}, {QString(), QString()}};
}

namespace {

qsizetype columnsOf(const Rows &rows)
{
    // Never fewer than two columns, so every row has a find cell and a replacement cell.
    qsizetype columns = 2;
    for (const QStringList &row : rows)
        columns = std::max(columns, row.size());
    return columns;
}

QStringList emptyRow(qsizetype columns)
{
    QStringList row;
    for (qsizetype i = 0; i < columns; ++i)
        row << QString();
    return row;
}

} // namespace

void add(Rows &rows, const QString &find, const QString &replacement)
{
    QStringList pair = emptyRow(columnsOf(rows));
    pair[0] = find;
    pair[1] = replacement;
    // Only the single placeholder row is overwritten. An empty find cell in a longer grid does not
    // take the pair.
    if (rows.size() == 2 && rows[1].value(0).isEmpty())
        rows[1] = pair;
    else
        rows << pair;
}

void remove(Rows &rows, int current)
{
    if (current < 1 || current >= rows.size())
        return;
    // Rows shift up, then the last row is dropped or emptied. Header, A, B, C with current 1 gives
    // header, B, C. Header, A with current 1 gives header and an empty row.
    for (qsizetype r = current; r + 1 < rows.size(); ++r)
        rows[r] = rows[r + 1];
    if (rows.size() > 2)
        rows.removeLast();
    else
        rows[1] = emptyRow(columnsOf(rows));
}

Rows fromFile(const Rows &lines)
{
    if (lines.isEmpty()) {
        // A file with no lines gives an empty header and one empty pair row.
        Rows rows{emptyRow(2), emptyRow(2)};
        return rows;
    }
    Rows rows = lines;
    const qsizetype columns = columnsOf(rows);
    for (QStringList &row : rows)
        while (row.size() < columns)
            row << QString();
    // A header alone still shows one pair row to fill.
    if (rows.size() == 1)
        rows << emptyRow(columns);
    return rows;
}

QList<QPair<QString, QString>> pairs(const Rows &rows)
{
    QList<QPair<QString, QString>> result;
    for (qsizetype r = 1; r < rows.size(); ++r)
        result.append({rows[r].value(0), rows[r].value(1)});
    return result;
}

} // namespace ListGrid
