#pragma once

#include <QString>

// The texts of "Ujmij": what goes before and after the selection.
struct Enclosure {
    QString before;
    QString after;
    bool ownLines = false; // each on a line of its own
};

namespace Enclose {

// The two texts a quick choice puts into the edits: an empty choice empties
// both, one character goes to both sides, two split between them.
Enclosure fromQuickChoice(const QString &choice);

// before, NL, text, NL, after, NL being CR LF on own lines and nothing otherwise.
QString apply(const QString &text, const Enclosure &enclosure);

} // namespace Enclose
