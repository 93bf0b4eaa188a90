/*
 * Decodes UTF-8 so that a byte starting no valid sequence becomes a character of its own, 0xDC00
 * plus the byte, with length 1, so every byte is still covered. previousStart, lengthOf and
 * isWordCharacter follow the same rules.
 */
#include "search/Utf8.h"

#include <QChar>

namespace Utf8 {

char32_t decode(QByteArrayView text, qsizetype at, int *length)
{
    // The caller must keep at below text.size(); p[0] is read without a check.
    const auto *p = reinterpret_cast<const unsigned char *>(text.data()) + at;
    const qsizetype left = text.size() - at;
    const unsigned char b0 = p[0];
    *length = 1;
    if (b0 < 0x80)
        return b0;
    // Lead bytes 0xC2–0xDF give 2 bytes and 0xF0–0xF4 give 4; continuation bytes and 0xC0–0xC1
    // give none.
    int n = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (n == 0 || n > left)
        return 0xDC00 + b0; // a stray byte stands for itself
    // The lead byte keeps 5, 4 or 3 bits for n of 2, 3 or 4. "ł" is C5 82: (0x05 << 6) | 0x02 =
    // 0x142.
    char32_t ch = b0 & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xDC00 + b0;
        ch = (ch << 6) | (p[i] & 0x3F);
    }
    *length = n;
    return ch;
}

qsizetype previousStart(QByteArrayView text, qsizetype at)
{
    // The caller must keep at above 0.
    qsizetype start = at - 1;
    // At most three continuation bytes lead back to the start.
    while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    int length = 0;
    decode(text, start, &length);
    // When the bytes from start do not decode to exactly at, the byte before at is a stray one.
    // For "a\x80" with at 2, start walks back to 0, and 'a' ends at 1, so the result is 1.
    return start + length == at ? start : at - 1;
}

// Follows UTF-16 units: below 0x80 one byte, below 0x800 two, a surrogate pair four, anything else
// three, including a surrogate without its pair.
qsizetype lengthOf(QStringView text)
{
    qsizetype bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

bool isWordCharacter(char32_t ch)
{
    // Letters of any script count, such as "ż". The 0xDC00-based values for stray bytes are
    // surrogates, so a bad byte is never a word character.
    return ch == U'_' || QChar::isLetterOrNumber(ch);
}

} // namespace Utf8
