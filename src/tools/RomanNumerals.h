#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Roman numerals, both ways.
namespace RomanNumerals {

// The numeral of n: as many "M" as there are thousands (no upper limit),
// then hundreds, tens and units with the subtractive forms CM, CD, XC, XL,
// IX and IV. A number below 1 gives the empty text.
QByteArray toRoman(qint32 n);

// The value of a numeral, read permissively: a leading "-" negates it; a
// letter smaller than the next one is subtracted from it as a pair, so
// "IIII" is 4, "IM" 999 and "VX" 5; letters of either case; any character
// that is no Roman letter makes the whole value 0.
qint32 fromRoman(QByteArrayView text);

} // namespace RomanNumerals
