#include "search/ListFile.h"

#include "platform/codepage/Windows1250.h"

namespace ListFile {

namespace {

// A cell goes in quotes when it holds ";", and also when read as it is it
// would not come back: when it begins with a quote (which the reader takes
// off) or holds an odd number of them (which would leave the reader inside
// quotes over the next ";").
bool needsQuotes(const QString &cell)
{
    return cell.contains(u';') || cell.startsWith(u'"') || cell.count(u'"') % 2 != 0;
}

QString quotedIfNeeded(const QString &cell)
{
    if (!needsQuotes(cell))
        return cell;
    QString doubled = cell;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QStringList splitLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool inside = false;
    for (const QChar c : line) {
        if (c == u'"')
            inside = !inside;
        if (c == u';' && !inside) {
            fields << field;
            field.clear();
            continue;
        }
        field += c;
    }
    fields << field;
    return fields;
}

QString unquoted(const QString &field)
{
    if (!field.startsWith(u'"'))
        return field;
    QString text;
    for (qsizetype i = 1; i < field.size(); ++i) {
        if (field[i] == u'"') {
            if (i + 1 < field.size() && field[i + 1] == u'"') {
                text += u'"';
                ++i;
                continue;
            }
            break; // the closing quote; what follows it is dropped
        }
        text += field[i];
    }
    return text;
}

} // namespace

QByteArray write(const Rows &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (const QString &cell : row)
            cells << quotedIfNeeded(cell);
        text += cells.join(u';') + QStringLiteral("\r\n");
    }
    return Windows1250::encode(text);
}

Rows read(const QByteArray &bytes)
{
    const QString text = Windows1250::decode(bytes);
    Rows rows;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        QStringList row;
        for (const QString &field : splitLine(text.mid(start, end - start)))
            row << unquoted(field);
        rows << row;
        if (end < n && text[end] == u'\r') {
            ++end;
            if (end < n && text[end] == u'\n')
                ++end;
        } else if (end < n) {
            ++end; // LF
        }
        start = end;
    }
    return rows;
}

} // namespace ListFile
