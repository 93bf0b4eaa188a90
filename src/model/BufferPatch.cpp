/*
 * Turns a BufferPatch into bytes and back. encodeBufferPatch writes three header lines, one line
 * per span, a blank line and the added bytes. decodeBufferPatch reads that layout, checks every
 * number and every span against the base size or the added bytes, and on any fault returns through
 * failed(), which also sets the message.
 */
#include "model/BufferPatch.h"

#include <QList>
#include <QUrl>

namespace {

std::optional<BufferPatch> failed(QString *error)
{
    if (error)
        *error = QStringLiteral("zapis zmian w trybie HEX jest uszkodzony");
    return std::nullopt;
}

// A whole non-negative decimal number, nothing else.
std::optional<qint64> number(QByteArrayView text)
{
    // Eighteen digits stay below 10^18, under qint64's maximum of about 9.2×10^18, so the loop
    // cannot overflow. "", "-1" and "12a" are all refused.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QByteArray encodeBufferPatch(const BufferPatch &patch)
{
    QByteArray out;
    // Percent-encoding everything but '/' and space keeps a newline in a file name from breaking
    // the header lines.
    out += "base: " + QUrl::toPercentEncoding(patch.basePath, "/ ") + '\n';
    out += "base-size: " + QByteArray::number(patch.baseSize) + '\n';
    out += "base-modified: " + QByteArray::number(patch.baseModified) + '\n';
    for (const BufferPatch::Span &span : patch.spans)
        out += (span.fromBase ? "b " : "a ") + QByteArray::number(span.start) + ' '
               + QByteArray::number(span.length) + '\n';
    // This blank line ends the header; the added bytes follow it as they are, with no length or
    // terminator.
    out += '\n';
    return out + patch.added;
}

std::optional<BufferPatch> decodeBufferPatch(QByteArrayView bytes, QString *error)
{
    // The first "\n\n" marks the header's end. No header line is empty, and any "\n\n" inside the
    // added bytes comes later.
    const qsizetype headerEnd = bytes.indexOf(QByteArrayView("\n\n"));
    if (headerEnd < 0)
        return failed(error);
    const QList<QByteArray> lines = bytes.first(headerEnd).toByteArray().split('\n');
    if (lines.size() < 3 || !lines[0].startsWith("base: ") || !lines[1].startsWith("base-size: ")
        || !lines[2].startsWith("base-modified: "))
        return failed(error);
    BufferPatch patch;
    patch.basePath = QUrl::fromPercentEncoding(lines[0].sliced(6));
    const auto size = number(QByteArrayView(lines[1]).sliced(11));
    // A file may be dated before 1970.
    const QByteArrayView modifiedText = QByteArrayView(lines[2]).sliced(15);
    const bool before1970 = modifiedText.startsWith('-');
    const auto modified = number(before1970 ? modifiedText.sliced(1) : modifiedText);
    if (!size || !modified)
        return failed(error);
    patch.baseSize = *size;
    // For example, "-86400000" is read as 86400000 and stored negated: a day before the epoch.
    patch.baseModified = before1970 ? -*modified : *modified;
    patch.added = bytes.sliced(headerEnd + 2).toByteArray();

    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QList<QByteArray> parts = lines[i].split(' ');
        if (parts.size() != 3 || (parts[0] != "a" && parts[0] != "b"))
            return failed(error);
        const auto start = number(parts[1]);
        const auto length = number(parts[2]);
        // Empty spans are refused, which keeps each span at least one byte long.
        if (!start || !length || *length == 0)
            return failed(error);
        const bool fromBase = parts[0] == "b";
        const qint64 limit = fromBase ? patch.baseSize : patch.added.size();
        // Writing the test as length > limit - start avoids overflowing start + length. With a
        // base size of 100, "b 90 10" passes and "b 90 11" fails.
        if (*start > limit || *length > limit - *start)
            return failed(error);
        patch.spans.push_back({fromBase, *start, *length});
    }
    return patch;
}
