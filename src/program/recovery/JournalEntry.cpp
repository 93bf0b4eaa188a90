#include "program/recovery/JournalEntry.h"

#include <QHash>
#include <QUrl>

#include <zlib.h>

#include <array>

namespace {

constexpr QByteArrayView kMagic = "KALVERO-JOURNAL 1\n";

struct LineFormatName {
    LineFormat format;
    QByteArrayView name;
};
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
        const uInt piece = uInt(qMin<qsizetype>(text.size() - done, qsizetype(1) << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef *>(text.data() + done), piece);
        done += piece;
    }
    return QByteArray::number(quint64(crc), 16).rightJustified(8, '0');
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

} // namespace

QByteArray encodeJournalEntry(const JournalEntry &entry)
{
    return journalEntryHeader(entry) + entry.text;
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
    out += "name: " + QUrl::toPercentEncoding(entry.name, "/ ") + '\n';
    out += "untitled: " + flag(entry.untitled) + '\n';
    out += "lines: " + lineFormat + '\n';
    out += "unicode: " + flag(entry.format.streamUtf16) + '\n';
    out += "bom: " + flag(entry.format.withBom) + '\n';
    out += "length: " + QByteArray::number(entry.text.size()) + '\n';
    out += "crc32: " + crcOf(entry.text) + '\n';
    out += '\n';
    return out;
}

std::optional<JournalEntry> decodeJournalEntry(QByteArrayView bytes, QString *error)
{
    if (!bytes.startsWith(kMagic))
        return failed(error, QStringLiteral("to nie jest zapis dokumentu"));
    const qsizetype headerEnd = bytes.indexOf(QByteArrayView("\n\n"), kMagic.size() - 1);
    if (headerEnd < 0)
        return failed(error, QStringLiteral("zapis jest niepełny"));
    QHash<QByteArray, QByteArray> fields;
    const QByteArrayView header = bytes.sliced(kMagic.size(), headerEnd + 1 - kMagic.size());
    for (const QByteArrayView line : header.toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(QByteArrayView(": "));
        if (colon <= 0)
            return failed(error, QStringLiteral("nagłówek zapisu jest uszkodzony"));
        fields.insert(line.first(colon).toByteArray(), line.sliced(colon + 2).toByteArray());
    }

    JournalEntry entry;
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
    if (!fields.contains("name") || !untitled || !unicode || !bom || !lineFormatKnown
        || !lengthRead || length < 0 || fields.value("crc32").size() != 8)
        return failed(error, QStringLiteral("nagłówek zapisu jest uszkodzony"));

    const QByteArrayView text = bytes.sliced(headerEnd + 2);
    if (text.size() != length)
        return failed(error, QStringLiteral("zapis jest niepełny"));
    if (crcOf(text) != fields.value("crc32"))
        return failed(error, QStringLiteral("tekst zapisu jest uszkodzony"));

    entry.name = QUrl::fromPercentEncoding(fields.value("name"));
    entry.untitled = *untitled;
    entry.format.streamUtf16 = *unicode;
    entry.format.withBom = *bom;
    entry.text = text.toByteArray();
    return entry;
}
