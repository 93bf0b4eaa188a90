/*
 * Turns dialog field values into HTML text for a table, link, image or DIV/SPAN block, each placed
 * around or before the editor's selection, and returns it as a Markup with a caret position. One
 * helper writes every attribute with its value quoted as given. Optional attributes are dropped
 * when empty, and for borders and spacings also when "0". tableLength repeats table's arithmetic
 * with overflow checks, so the size can be judged before the text is built; the two must change
 * together.
 */
#include "html/ElementMarkup.h"

#include <QtNumeric>

namespace ElementMarkup {

namespace {

// Every line break written here is CR LF, which counts as two code units in tableLength.
const QString NewLine = QStringLiteral("\r\n");

QString attribute(const char *name, const QString &value)
{
    // The attribute is written even when its value is empty; href, src and alt go through here
    // unconditionally.
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1StringView(name), value);
}

// A border or a spacing of 0, or a field left empty, is no attribute at all.
bool isSet(const QString &number)
{
    return !number.isEmpty() && number != u"0";
}

const QString RowStart = QStringLiteral("<tr>");
const QString Cell = QStringLiteral("<td> </td>");
const QString RowEnd = QStringLiteral("</tr>") + NewLine;
const QString TableEnd = QStringLiteral("</table>") + NewLine;

QString tableStart(const TableFields &fields)
{
    return QStringLiteral("<table") + attribute("border", fields.border)
           + attribute("cellpadding", fields.cellPadding)
           + attribute("cellspacing", fields.cellSpacing) + u'>' + NewLine;
}

} // namespace

Markup table(const TableFields &fields, QStringView selection)
{
    QString text = tableStart(fields);
    // A negative count is taken as zero. With 2 columns each row is "<tr><td> </td><td>
    // </td></tr>" plus CR LF, and it is repeated once per row.
    const QString row = RowStart + Cell.repeated(qMax(0, fields.columns)) + RowEnd;
    text += row.repeated(qMax(0, fields.rows));
    text += TableEnd + selection.toString();
    return caretAtEnd(text);
}

std::optional<qint64> tableLength(const TableFields &fields)
{
    qint64 cells = 0;
    qint64 row = 0;
    qint64 rows = 0;
    qint64 length = 0;
    // Each step repeats one part of table's sum: cells per row, plus the row tags, times the rows,
    // plus the table start and end, with the selection left out. For the defaults (2×2, all "0"):
    // 2×10+11 = 31 per row, 62 for both rows, plus 52 for the start and 10 for the end, which
    // makes 124.
    if (qMulOverflow(qint64(qMax(0, fields.columns)), qint64(Cell.size()), &cells)
        || qAddOverflow(cells, qint64(RowStart.size() + RowEnd.size()), &row)
        || qMulOverflow(row, qint64(qMax(0, fields.rows)), &rows)
        || qAddOverflow(rows, qint64(tableStart(fields).size() + TableEnd.size()), &length))
        return std::nullopt;
    return length;
}

const QStringList &anchorTargets()
{
    static const QStringList targets = {QStringLiteral("_parent"), QStringLiteral("_top"),
                                        QStringLiteral("_self"), QStringLiteral("_blank")};
    return targets;
}

Markup anchor(const AnchorFields &fields, QStringView selection)
{
    // href is always written; target and name are written only when filled in.
    QString text = QStringLiteral("<a") + attribute("href", fields.href);
    if (!fields.target.isEmpty())
        text += attribute("target", fields.target);
    if (!fields.name.isEmpty())
        text += attribute("name", fields.name);
    text += u'>' + selection.toString();
    // The caret is measured before the closing tag, so after insertion it stands just after the
    // selected text, inside the link.
    const qsizetype caret = text.size();
    text += QStringLiteral("</a>");
    return Markup{text, caret};
}

const QStringList &imageAlignments()
{
    static const QStringList values = {QStringLiteral("top"), QStringLiteral("bottom"),
                                       QStringLiteral("middle"), QStringLiteral("left"),
                                       QStringLiteral("right")};
    return values;
}

QString imageSource(const ImageFields &fields)
{
    if (fields.fullPath) {
        QString path = fields.fileName;
        if (fields.slashes)
            path.replace(u'\\', u'/');
        return path;
    }
    // A name typed relative to the page keeps its folders ("img/a.gif"); a
    // path from the picture chooser is absolute, and on this platform its
    // folders are separated by slashes.
    qsizetype cut = qMax(fields.fileName.lastIndexOf(u'\\'), fields.fileName.lastIndexOf(u':'));
    if (fields.fileName.startsWith(u'/'))
        cut = qMax(cut, fields.fileName.lastIndexOf(u'/'));
    return fields.fileName.mid(cut + 1);
}

Markup image(const ImageFields &fields, bool xhtml, QStringView selection)
{
    QString text = QStringLiteral("<img") + attribute("src", imageSource(fields))
                   + attribute("alt", fields.alt);
    // Border and spacings are dropped when empty or "0", but height and width are dropped only
    // when empty, so a size of "0" is written.
    if (isSet(fields.border))
        text += attribute("border", fields.border);
    if (!fields.align.isEmpty())
        text += attribute("align", fields.align);
    if (!fields.height.isEmpty())
        text += attribute("height", fields.heightPercent ? fields.height + u'%' : fields.height);
    if (!fields.width.isEmpty())
        text += attribute("width", fields.widthPercent ? fields.width + u'%' : fields.width);
    if (isSet(fields.hspace))
        text += attribute("hspace", fields.hspace);
    if (isSet(fields.vspace))
        text += attribute("vspace", fields.vspace);
    text += xhtml ? QStringLiteral(" />") : QStringLiteral(">");
    return caretAtEnd(text + selection.toString());
}

Markup block(const BlockFields &fields, QStringView selection)
{
    // The same tag word opens and closes the block.
    const QString tag = fields.span ? QStringLiteral("span") : QStringLiteral("div");
    QString text = u'<' + tag;
    if (!fields.id.isEmpty())
        text += attribute("id", fields.id);
    if (!fields.cssClass.isEmpty())
        text += attribute("class", fields.cssClass);
    if (!fields.style.isEmpty())
        text += attribute("style", fields.style);
    text += u'>' + NewLine + selection.toString() + NewLine + QStringLiteral("</") + tag + u'>';
    return caretAtEnd(text);
}

} // namespace ElementMarkup
