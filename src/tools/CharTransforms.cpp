/*
 * Byte-for-byte transforms of Windows-1250 text. The case maps come from two 256-entry tables,
 * each built once from the code page's Unicode round trip and then applied by mapBytes. ROT13 uses
 * fixed letter tables, and reversal copies the bytes and flips their order.
 */
#include "tools/CharTransforms.h"

#include "platform/codepage/Windows1250.h"

#include <QChar>

#include <algorithm>
#include <array>

namespace CharTransforms {

namespace {

using ByteTable = std::array<unsigned char, 256>;

// The case mapping of the code page: a byte changes when its character's
// other case has a byte of its own in Windows-1250 ("ą" and "Ą" do, "ß" and
// "µ" do not).
ByteTable caseTable(char32_t (*mapping)(char32_t))
{
    // For each byte: decode it, change its case, and encode it back. A result outside the 16-bit
    // range, or one the code page cannot encode, leaves the byte as it was.
    ByteTable table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t mapped = mapping(Windows1250::toUnicode(static_cast<unsigned char>(byte)));
        const int mappedByte = mapped <= 0xFFFF ? Windows1250::fromUnicode(char16_t(mapped)) : -1;
        table[byte] = static_cast<unsigned char>(mappedByte >= 0 ? mappedByte : byte);
    }
    return table;
}

QByteArray mapBytes(QByteArrayView text, const ByteTable &table)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    // Casting through unsigned char keeps bytes above 127 at indices 128 to 255 instead of
    // negative ones.
    std::transform(text.begin(), text.end(), result.begin(), [&table](char byte) {
        return char(table[static_cast<unsigned char>(byte)]);
    });
    return result;
}

char32_t upper(char32_t ch) { return QChar::toUpper(ch); }
char32_t lower(char32_t ch) { return QChar::toLower(ch); }

} // namespace

QByteArray rot13(QByteArrayView text)
{
    // Indexed by the offset from 'A' or 'a': 'A' maps to 'N' and 'N' back to 'A', so applying the
    // transform twice restores the text.
    static const char upperTable[] = "NOPQRSTUVWXYZABCDEFGHIJKLM";
    static const char lowerTable[] = "nopqrstuvwxyzabcdefghijklm";
    QByteArray result(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), result.begin(), [](char byte) {
        if (byte >= 'A' && byte <= 'Z')
            return upperTable[byte - 'A'];
        if (byte >= 'a' && byte <= 'z')
            return lowerTable[byte - 'a'];
        return byte;
    });
    return result;
}

QByteArray toUpper(QByteArrayView text)
{
    // Built on the first call only; later calls reuse the same table.
    static const ByteTable table = caseTable(upper);
    return mapBytes(text, table);
}

QByteArray toLower(QByteArrayView text)
{
    static const ByteTable table = caseTable(lower);
    return mapBytes(text, table);
}

QByteArray reversed(QByteArrayView text)
{
    // Copies first because the view is read-only; an empty input gives an empty result.
    QByteArray result = text.toByteArray();
    std::reverse(result.begin(), result.end());
    return result;
}

} // namespace CharTransforms
