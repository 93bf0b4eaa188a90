/*
 * Parses a signed 32-bit integer from single-byte text and builds the error text shown when that
 * fails. parseInt32 skips spaces, then reads a sign and a base prefix. It then adds up digits
 * through digitValue and checks the total after each digit against a limit set by the base and the
 * sign.
 */
#include "tools/IntegerText.h"

namespace IntegerText {

namespace {

// Maps 0-9, a-f and A-F to 0..15 and rejects any value not below the base, so in base 10 'a' gives
// -1.
int digitValue(char ch, int base)
{
    int value = -1;
    if (ch >= '0' && ch <= '9')
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        value = ch - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::optional<qint32> parseInt32(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing left after spaces, sign and prefix means no integer: "", "  ", "-" and "$" all give
    // nothing.
    if (i == n)
        return std::nullopt;

    // Decimal: the signed range, one more on the negative side.
    // Hexadecimal: any 32-bit pattern.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + quint64(digit);
        // Checking after every digit keeps the magnitude at most limit * 16 + 15, far inside 64
        // bits. "-2147483648" reaches 0x80000000, which equals the negative limit, so it passes.
        if (magnitude > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<quint32>(magnitude);
    // The negation is done in unsigned arithmetic: 0u - 0x80000000 is 0x80000000, the minimum
    // qint32, and "-$FFFFFFFF" gives 0u - 0xFFFFFFFF = 1.
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

QString notValidIntegerMessage(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace IntegerText
