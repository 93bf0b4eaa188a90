/*
 * Converts a digit string between bases 2, 8, 10 and 16. convert first checks every character
 * against the lower-case digit table. It then reads the value either as a checked signed decimal
 * or as wrapping 64-bit positional digits, and format writes that value in the target base.
 */
#include "tools/Radix.h"

#include <algorithm>
#include <optional>

namespace Radix {

namespace {

constexpr char Digits[] = "0123456789abcdef";

int digitValue(char ch, int base)
{
    // Only the first base entries are searched, so '9' fails in base 8 and an upper-case letter
    // never matches.
    for (int d = 0; d < base; ++d)
        if (Digits[d] == ch)
            return d;
    return -1;
}

// The signed 64-bit decimal parser; the text holds digits only.
std::optional<quint64> parseDecimal(QByteArrayView digits)
{
    constexpr quint64 max = 0x7FFFFFFFFFFFFFFFull;
    quint64 value = 0;
    for (char ch : digits) {
        const quint64 digit = quint64(ch - '0');
        // value * 10 + digit stays within max exactly when value <= (max - digit) / 10. For
        // "9223372036854775808" the last step has value 922337203685477580, which is above
        // 922337203685477579, so the text is refused.
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Base 2, 8 or 16, keeping the low 64 bits.
quint64 parsePositional(QByteArrayView digits, int base)
{
    quint64 value = 0;
    // convert has already checked every digit, so digitValue never returns -1 here. Overflow wraps
    // modulo 2^64.
    for (char ch : digits)
        value = value * quint64(base) + quint64(digitValue(ch, base));
    return value;
}

QByteArray format(quint64 value, int base)
{
    if (base == 10)
        return QByteArray::number(static_cast<qint64>(value));
    if (value == 0)
        return QByteArrayLiteral("0");
    QByteArray out;
    // Digits come out lowest first and are reversed afterwards: 10 in base 2 collects 0,1,0,1 and
    // becomes "1010".
    while (value != 0) {
        out.append(Digits[value % quint64(base)]);
        value /= quint64(base);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

Conversion convert(QByteArrayView text, int fromBase, int toBase)
{
    const bool allDigits = std::all_of(text.begin(), text.end(), [fromBase](char ch) {
        return digitValue(ch, fromBase) >= 0;
    });
    // all_of is true for an empty range, so empty text needs its own test.
    if (text.isEmpty() || !allDigits)
        return {Conversion::NotDigits, {}};

    quint64 value = 0;
    if (fromBase == 10) {
        const std::optional<quint64> decimal = parseDecimal(text);
        if (!decimal)
            return {Conversion::NotAnInteger, {}};
        value = *decimal;
    } else {
        value = parsePositional(text, fromBase);
    }
    return {Conversion::Converted, format(value, toBase)};
}

} // namespace Radix
