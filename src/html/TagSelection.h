#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The tag around a caret: the nearest "<" that ends at or before the caret,
// and the first ">" at or after that "<". It scans outward from the caret, so
// its cost does not grow with the distance from the top of the text.
// Offsets count bytes (or any units in which "<" and ">" are one unit each,
// such as UTF-8).
namespace TagSelection {

struct Range {
    qsizetype begin = 0; // on the "<", or the caret when none lies before it
    qsizetype end = 0;   // just after the ">", or begin when none follows
    bool operator==(const Range &) const = default;
};

Range around(QByteArrayView text, qsizetype caret);
// The same over UTF-16 text, offsets in code units.
Range around(QStringView text, qsizetype caret);

// The text of a selected tag without one leading "<" and one trailing ">".
QString innerText(QString selected);

} // namespace TagSelection
