/*
 * Encodes one document for the recovery journal and decodes it back. The layout is a fixed magic
 * line, "key: value" header lines, a blank line and the text. Text entries may be followed by
 * change records. The header's length and CRC-32 guard the text, and each change carries its own
 * CRC-32 over its line and inserted bytes. Decoding replays the changes on the text in file order
 * and accepts a last change cut short. Hex entries take no changes: any bytes after their text
 * make decoding fail.
 */
#include "program/recovery/JournalEntry.h"

#include <QHash>
#include <QList>
#include <QUrl>

#include <zlib.h>

#include <array>

namespace {

constexpr QByteArrayView kMagic = "KALVERO-JOURNAL 1\n";

struct LineFormatName {
    LineFormat format;
    QByteArrayView name;
};
// How each line format is spelled in the lines field. A format missing here would be written as an
// empty value, and decoding rejects that.
constexpr std::array<LineFormatName, 4> kLineFormats{{
    {LineFormat::CrLf, "crlf"},
    {LineFormat::Lf, "lf"},
    {LineFormat::Cr, "cr"},
    {LineFormat::LineSeparator, "ls"},
}};

QByteArray crcOf(QByteArrayView text)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB at a time.
    for (qsizetype done = 0; done < text.size();) {
        // Pieces of at most 1 GiB stay well within zlib's uInt length argument. A 3 GiB text takes
        // three calls, each continuing from the previous crc.
        const uInt piece = uInt(qMin<qsizetype>(text.size() - done, qsizetype(1) << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef *>(text.data() + done), piece);
        done += piece;
    }
    // Always eight lowercase hex digits with leading zeros: a CRC of 0x1a2b gives 00001a2b. That
    // is why decoding checks the crc32 value for a size of exactly 8.
    return QByteArray::number(quint64(crc), 16).rightJustified(8, '0');
}

constexpr QByteArrayView kChange = "change: ";

QByteArray changeLine(qint64 start, qint64 removed, qint64 length)
{
    return kChange.toByteArray() + QByteArray::number(start) + ' ' + QByteArray::number(removed)
           + ' ' + QByteArray::number(length);
}

// The CRC covers the change line without its CRC field, plus the inserted bytes, so damage to
// either the numbers or the insert is caught.
QByteArray changeCrc(const QByteArray &line, QByteArrayView inserted)
{
    QByteArray covered = line;
    covered += inserted;
    return crcOf(covered);
}

QByteArray flag(bool on) { return on ? "1" : "0"; }

std::optional<bool> readFlag(const QByteArray &value)
{
    if (value == "1")
        return true;
    if (value == "0")
        return false;
    return std::nullopt;
}

std::optional<JournalEntry> failed(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

enum class ChangesRead { Whole, Damaged, NotChanges };

// Makes the changes in bytes on text. A last change cut short (the program
// ended while appending it) is left out; anything else that is not a whole
// change fails.
ChangesRead applyChanges(QByteArrayView bytes, QByteArray *text)
{
    while (!bytes.isEmpty()) {
        const qsizetype lineEnd = bytes.indexOf('\n');
        // With no newline left, the rest is either a change line cut before its end or a prefix of
        // "change: " itself; both count as a torn last write. Anything else is not a change.
        if (lineEnd < 0)
            return bytes.startsWith(kChange) || kChange.startsWith(bytes) ? ChangesRead::Whole
                                                                           : ChangesRead::NotChanges;
        if (!bytes.startsWith(kChange))
            return ChangesRead::NotChanges;
        // The line after the prefix must split at spaces into exactly four fields: start, removed,
        // length and CRC, as in "change: 5 2 3" followed by the eight hex digits.
        const QList<QByteArray> fields = bytes.sliced(kChange.size(), lineEnd - kChange.size())
                                             .toByteArray()
                                             .split(' ');
        bool ok[3] = {};
        if (fields.size() != 4)
            return ChangesRead::Damaged;
        const qlonglong start = fields[0].toLongLong(&ok[0]);
        const qlonglong removed = fields[1].toLongLong(&ok[1]);
        const qlonglong length = fields[2].toLongLong(&ok[2]);
        // Bounds are checked against the text as the earlier changes left it, so replace never
        // reaches past its end. For a text of 10 bytes, start 8 with removed 3 counts as damaged.
        if (!ok[0] || !ok[1] || !ok[2] || start < 0 || removed < 0 || length < 0
            || start > text->size() || removed > text->size() - start)
            return ChangesRead::Damaged;
        const QByteArrayView rest = bytes.sliced(lineEnd + 1);
        // The changes before this one stay applied.
        if (rest.size() < length)
            return ChangesRead::Whole; // cut short
        const QByteArrayView inserted = rest.first(length);
        // The line is rebuilt from the parsed numbers before the check, so digits written in any
        // other form, such as leading zeros, fail as damaged.
        if (changeCrc(changeLine(start, removed, length), inserted) != fields[3])
            return ChangesRead::Damaged;
        text->replace(start, removed, inserted);
        // The next change starts right after the inserted bytes, with no separator between them.
        bytes = rest.sliced(length);
    }
    return ChangesRead::Whole;
}

} // namespace

QByteArray encodeJournalEntry(const JournalEntry &entry)
{
    return journalEntryHeader(entry) + entry.text;
}

QByteArray encodeJournalChange(const JournalChange &change)
{
    const QByteArray line = changeLine(change.start, change.removed, change.inserted.size());
    // The CRC is computed over the line before the CRC field is added to it; decoding rebuilds
    // that same line for its check.
    return line + ' ' + changeCrc(line, change.inserted) + '\n' + change.inserted;
}

QByteArray journalEntryHeader(const JournalEntry &entry)
{
    QByteArray lineFormat;
    for (const LineFormatName &f : kLineFormats)
        if (f.format == entry.format.lineFormat)
            lineFormat = f.name.toByteArray();
    QByteArray out;
    out += kMagic;
    // Text entries name no kind, as before there were hex ones.
    if (entry.kind == JournalEntry::Kind::Hex)
        out += "kind: hex\n";
    // Everything but unreserved characters, slash and space is percent-encoded, so a newline or ":
    // " in a name cannot break the header lines.
    out += "name: " + QUrl::toPercentEncoding(entry.name, "/ ") + '\n';
    out += "untitled: " + flag(entry.untitled) + '\n';
    out += "lines: " + lineFormat + '\n';
    out += "unicode: " + flag(entry.format.streamUtf16) + '\n';
    out += "bom: " + flag(entry.format.withBom) + '\n';
    // Length and CRC cover entry.text alone. Changes appended later carry their own checks, so the
    // header never has to be rewritten for them.
    out += "length: " + QByteArray::number(entry.text.size()) + '\n';
    out += "crc32: " + crcOf(entry.text) + '\n';
    out += '\n';
    return out;
}

std::optional<JournalEntry> decodeJournalEntry(QByteArrayView bytes, QString *error)
{
    if (!bytes.startsWith(kMagic))
        return failed(error, QStringLiteral("to nie jest zapis dokumentu"));
    // The search starts at the magic line's own newline, so a header with no fields at all (the
    // magic line followed directly by a blank line) is still found.
    const qsizetype headerEnd = bytes.indexOf(QByteArrayView("\n\n"), kMagic.size() - 1);
    if (headerEnd < 0)
        return failed(error, QStringLiteral("zapis jest niepełny"));
    QHash<QByteArray, QByteArray> fields;
    // The slice keeps the newline of the last field, so split yields a trailing empty piece, which
    // is skipped below.
    const QByteArrayView header = bytes.sliced(kMagic.size(), headerEnd + 1 - kMagic.size());
    for (const QByteArrayView line : header.toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(QByteArrayView(": "));
        // A line with no ": ", or with an empty key, is damage. A key given twice keeps its last
        // value, because insert replaces.
        if (colon <= 0)
            return failed(error, QStringLiteral("nagłówek zapisu jest uszkodzony"));
        fields.insert(line.first(colon).toByteArray(), line.sliced(colon + 2).toByteArray());
    }

    JournalEntry entry;
    // A missing kind reads as text, matching how text entries are written.
    const QByteArray kind = fields.value("kind", "text");
    if (kind != "text" && kind != "hex")
        return failed(error, QStringLiteral("nagłówek zapisu jest uszkodzony"));
    entry.kind = kind == "hex" ? JournalEntry::Kind::Hex : JournalEntry::Kind::Text;
    const auto untitled = readFlag(fields.value("untitled"));
    const auto unicode = readFlag(fields.value("unicode"));
    const auto bom = readFlag(fields.value("bom"));
    bool lineFormatKnown = false;
    for (const LineFormatName &f : kLineFormats)
        if (fields.value("lines") == f.name) {
            entry.format.lineFormat = f.format;
            lineFormatKnown = true;
        }
    bool lengthRead = false;
    const qlonglong length = fields.value("length").toLongLong(&lengthRead);
    // The name may be empty but must be present. crc32 is checked only for its size here; its
    // digits are compared against the text below.
    if (!fields.contains("name") || !untitled || !unicode || !bom || !lineFormatKnown
        || !lengthRead || length < 0 || fields.value("crc32").size() != 8)
        return failed(error, QStringLiteral("nagłówek zapisu jest uszkodzony"));

    const QByteArrayView afterHeader = bytes.sliced(headerEnd + 2);
    // Fewer bytes than length after the blank line means the write stopped inside the text.
    if (afterHeader.size() < length)
        return failed(error, QStringLiteral("zapis jest niepełny"));
    const QByteArrayView text = afterHeader.first(length);
    if (crcOf(text) != fields.value("crc32"))
        return failed(error, QStringLiteral("tekst zapisu jest uszkodzony"));
    entry.text = text.toByteArray();
    if (entry.kind == JournalEntry::Kind::Text) {
        // Whatever follows the text is replayed on entry.text in order.
        switch (applyChanges(afterHeader.sliced(length), &entry.text)) {
        case ChangesRead::Whole:
            break;
        case ChangesRead::Damaged:
            return failed(error, QStringLiteral("tekst zapisu jest uszkodzony"));
        case ChangesRead::NotChanges:
            return failed(error, QStringLiteral("zapis jest niepełny"));
        }
    } else if (afterHeader.size() != length) {
        return failed(error, QStringLiteral("zapis jest niepełny"));
    }

    entry.name = QUrl::fromPercentEncoding(fields.value("name"));
    entry.untitled = *untitled;
    entry.format.streamUtf16 = *unicode;
    entry.format.withBom = *bom;
    return entry;
}
