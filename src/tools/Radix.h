#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Conversion of a number between the bases 2, 8, 10 and 16. Digits are
// "0123456789abcdef": only lower-case letters count as digits.
namespace Radix {

struct Conversion {
    enum Status {
        Converted,
        NotDigits,   // empty, or a character that is no digit of the source base: nothing happens
        NotAnInteger // a decimal source above 2^63 - 1: the error box
    };
    Status status = NotDigits;
    QByteArray text; // the number in the target base, when Converted
};

// The decimal source is a signed 64-bit integer. A source in base 2, 8 or
// 16 is read in 64-bit arithmetic that wraps around, however many digits it
// has, so a value with the top bit set is negative. A decimal target is
// signed; a target in base 2, 8 or 16 shows the 64 bits as an unsigned
// number, without prefix or leading zeros ("0" for zero).
Conversion convert(QByteArrayView text, int fromBase, int toBase);

} // namespace Radix
