/*
 * Converts bytes to the clipboard's hex text and back. toHexText writes each byte as two
 * upper-case digits joined by single blanks, and parseHexText reads such text back, accepting
 * either case.
 */
#include "hex/HexText.h"

QString toHexText(QByteArrayView bytes)
{
    static const char Digits[] = "0123456789ABCDEF";
    QString text;
    // Three characters a byte: two digits and a blank; the last byte needs only two.
    text.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += u' ';
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text += QLatin1Char(Digits[byte >> 4]);
        text += QLatin1Char(Digits[byte & 15]);
    }
    return text;
}

std::optional<QByteArray> parseHexText(QStringView text)
{
    QByteArray bytes;
    int high = -1; // the first digit of a pair, while the second is awaited
    for (const QChar ch : text) {
        if (ch.isSpace()) {
            if (high >= 0)
                return std::nullopt; // a pair cut in two
            continue;
        }
        // Digits 0 to 9 come from digitValue; hex letters are checked next and override it.
        // Anything else ends the parse.
        const int digit = ch.unicode() < 128 ? QChar::fromLatin1(char(ch.unicode())).digitValue() : -1;
        int value = digit;
        const char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'f')
            value = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            value = c - u'A' + 10;
        else if (digit < 0 || digit > 9)
            return std::nullopt;
        if (high < 0) {
            high = value;
        } else {
            // For "4b", high is 4 and value 11, giving 4 << 4 | 11 = 0x4B.
            bytes.append(char(high << 4 | value));
            high = -1;
        }
    }
    // An unpaired last digit, or text with only blanks or nothing at all, yields no bytes.
    if (high >= 0 || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
