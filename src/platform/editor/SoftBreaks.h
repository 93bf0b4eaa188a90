#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Very long lines (a minified script, a database dump on one line) are shown
// in pieces: the editor control lays out a whole line whenever it changes,
// so a key typed into a line of megabytes would cost seconds. A line longer
// than kPieceBytes is cut into pieces by line breaks of the program's own,
// marked in the editor as soft; saving, the journal and the clipboard take
// them out again, so the file's bytes never change.
class SoftBreaker {
public:
    static constexpr qsizetype kPieceBytes = 64 * 1024;
    // A piece ends after one of these when one is near its end.
    static constexpr qsizetype kLookBack = 4 * 1024;
    static constexpr QByteArrayView kBreak = "\r\n";

    // Starts a new text.
    void reset() { m_lineBytes = 0; }
    // The next stretch of a text (UTF-8, lines ending in "\r\n"): false when
    // it needs no break, else true with the stretch, its soft breaks put in,
    // in *pieces and where each break starts in *breaks (offsets into
    // *pieces). Lines carry on from one stretch to the next.
    bool split(QByteArrayView text, QByteArray *pieces, QList<qsizetype> *breaks);

private:
    qsizetype m_lineBytes = 0; // of the line the last stretch ended in
};

// text without the soft breaks starting at the given offsets (ascending).
QByteArray withoutSoftBreaks(QByteArrayView text, const QList<qsizetype> &breaks);
