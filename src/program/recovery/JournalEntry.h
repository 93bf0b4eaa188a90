#pragma once

#include "program/textfile/TextFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// One unsaved document as the recovery journal keeps it: enough to bring the
// window back as it was and to save the same bytes it would have saved.
struct JournalEntry {
    // A text window's text, or a hex window's edits on its file.
    enum class Kind { Text, Hex };
    Kind kind = Kind::Text;
    QString name;          // the full path, or the untitled name
    bool untitled = false;
    TextFileFormat format; // what the loaded file's bytes said besides the text
    QByteArray text;       // the editor's text, UTF-8 with CR LF; a hex window's edits
};

// A change to a text entry's text since it was written: appended to the
// entry's file instead of writing the whole text again.
struct JournalChange {
    qint64 start = 0;
    qint64 removed = 0;
    QByteArray inserted;
};

// The entry as a file: a short header of "key: value" lines naming the
// length and CRC-32 of the text, a blank line, then the text as it is.
QByteArray encodeJournalEntry(const JournalEntry &entry);
// The header alone: the file is the header followed by entry.text (written
// so, a big text is not copied once more).
QByteArray journalEntryHeader(const JournalEntry &entry);
// A change as it follows the entry in its file: a line naming where it goes,
// its lengths and its CRC-32, then the inserted bytes.
QByteArray encodeJournalChange(const JournalChange &change);
// Nothing, and *error saying what is wrong, for anything that is not a
// whole entry: a torn write, a damaged header or text. The changes after
// the text are made on it; a last change torn by a crash is left out.
std::optional<JournalEntry> decodeJournalEntry(QByteArrayView bytes, QString *error);
