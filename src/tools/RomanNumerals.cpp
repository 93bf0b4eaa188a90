/*
 * Converts between 32-bit integers and Roman numerals. toRoman writes the thousands as a run of M
 * and each lower place through appendDigit. fromRoman scans left to right and adds either one
 * letter or a pair whose first letter is smaller.
 */
#include "tools/RomanNumerals.h"

namespace RomanNumerals {

namespace {

// One decimal digit in the letters for one, five and ten of its place.
void appendDigit(QByteArray &out, int digit, char one, char five, char ten)
{
    // A zero digit appends nothing; in the tens place 7 becomes "L" then "XX".
    if (digit == 9) {
        out.append(one).append(ten);
    } else if (digit >= 5) {
        out.append(five).append(QByteArray(digit - 5, one));
    } else if (digit == 4) {
        out.append(one).append(five);
    } else {
        out.append(QByteArray(digit, one));
    }
}

int letterValue(char ch)
{
    switch (ch) {
    case 'I': case 'i': return 1;
    case 'V': case 'v': return 5;
    case 'X': case 'x': return 10;
    case 'L': case 'l': return 50;
    case 'C': case 'c': return 100;
    case 'D': case 'd': return 500;
    case 'M': case 'm': return 1000;
    // 0 marks a non-Roman character, which makes fromRoman return 0.
    default: return 0;
    }
}

} // namespace

QByteArray toRoman(qint32 n)
{
    QByteArray out;
    if (n < 1)
        return out;
    // 1994 gives "M", then 994 gives 9 hundreds "CM", 9 tens "XC" and 4 units "IV": "MCMXCIV".
    out.append(QByteArray(n / 1000, 'M'));
    n %= 1000;
    appendDigit(out, n / 100, 'C', 'D', 'M');
    appendDigit(out, n % 100 / 10, 'X', 'L', 'C');
    appendDigit(out, n % 10, 'I', 'V', 'X');
    return out;
}

qint32 fromRoman(QByteArrayView text)
{
    qsizetype i = 0;
    // A lone "-" skips the loop and gives 0.
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (negative)
        i = 1;
    // Unsigned, so that an absurdly long numeral wraps like a 32-bit integer.
    quint32 sum = 0;
    while (i < text.size()) {
        const int current = letterValue(text[i]);
        if (current == 0)
            return 0;
        // next is 0 at the end or before a non-Roman byte; the single letter is then added, and
        // the bad byte is caught on the next pass.
        const int next = i + 1 < text.size() ? letterValue(text[i + 1]) : 0;
        // Only the pair's difference is added: "IM" adds 999 and "VX" adds 5.
        if (next != 0 && current < next) {
            sum += quint32(next - current);
            i += 2;
        } else {
            sum += quint32(current);
            i += 1;
        }
    }
    // Negated in unsigned arithmetic, so no signed overflow can occur.
    return static_cast<qint32>(negative ? 0u - sum : sum);
}

} // namespace RomanNumerals
