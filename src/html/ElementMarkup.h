#pragma once

#include "html/Markup.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The elements the dialogs build: table, link, image and block. Field texts
// are written as typed, nothing escaped; the selection is kept in a place of
// its own in each element.
namespace ElementMarkup {

struct TableFields {
    int rows = 2;
    int columns = 2;
    QString border = QStringLiteral("0");
    QString cellPadding = QStringLiteral("0");
    QString cellSpacing = QStringLiteral("0");
};
// The table, then the selection on the line after "</table>"; caret at the end.
Markup table(const TableFields &fields, QStringView selection);
// The length of table(fields, {}) in UTF-16 code units, counted without
// building it; nothing when the count passes what a qint64 holds.
std::optional<qint64> tableLength(const TableFields &fields);

struct AnchorFields {
    QString href = QStringLiteral("http://");
    QString name;
    QString target;
};
// The frame names the target list offers, in order.
const QStringList &anchorTargets();
// The link around the selection; the caret just before "</a>".
Markup anchor(const AnchorFields &fields, QStringView selection);

struct ImageFields {
    QString fileName;
    bool fullPath = false;     // write the whole path, not only the file name
    bool slashes = true;       // with the whole path: backslashes become slashes
    QString alt;
    QString height = QStringLiteral("0");
    bool heightPercent = false;
    QString width = QStringLiteral("0");
    bool widthPercent = false;
    QString vspace = QStringLiteral("0");
    QString hspace = QStringLiteral("0");
    QString border = QStringLiteral("0");
    QString align; // empty: none chosen
};
// The align values the list offers after its empty entry.
const QStringList &imageAlignments();
// The src text: the whole path (slashes as asked) or the part after the last
// backslash or colon (or, in an absolute path, slash).
QString imageSource(const ImageFields &fields);
// The IMG tag (" />" with XHTML on, ">" off), then the selection; caret at the
// end. An empty size, and an empty or "0" border or spacing, is left out.
Markup image(const ImageFields &fields, bool xhtml, QStringView selection);

struct BlockFields {
    bool span = false; // DIV otherwise
    QString id;
    QString cssClass;
    QString style;
};
// The block with the selection on a line of its own; caret after the closing tag.
Markup block(const BlockFields &fields, QStringView selection);

} // namespace ElementMarkup
