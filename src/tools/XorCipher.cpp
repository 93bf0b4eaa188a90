/*
 * Implements the byte ciphers. withNumber XORs each byte with one key byte. toHex XORs each byte
 * with a repeating password and writes the result as hex, and fromHex reads the hex pairs back and
 * applies the same XOR. XOR undoes itself, so fromHex(toHex(t, p), p) gives t back.
 */
#include "tools/XorCipher.h"

namespace XorCipher {

namespace {

// Gives the value 0 to 15 of one hexadecimal digit in either case, and -1 for anything else;
// fromHex uses the -1 to spot a bad pair.
int hexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

char passwordByte(QByteArrayView password, qsizetype index)
{
    // The index wraps with modulo: password "ab" at index 3 gives 'b'. An empty password gives 0,
    // and XOR with 0 leaves the byte unchanged; the check also keeps the modulo from dividing by
    // zero.
    return password.isEmpty() ? char(0) : password[index % password.size()];
}

} // namespace

QByteArray withNumber(QByteArrayView text, int key)
{
    // Only the low byte counts: key 300 gives 44.
    const char low = char(key & 0xFF);
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char byte = text[i];
        result[i] = (byte == '\n' || byte == '\r') ? byte : char(byte ^ low);
    }
    return result;
}

QByteArray toHex(QByteArrayView text, QByteArrayView password)
{
    static const char digits[] = "0123456789abcdef";
    QByteArray result;
    result.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The cast to unsigned makes c >> 4 an index from 0 to 15; a negative char would give a
        // negative index. For example, byte 0xC8 is written as "c8".
        const auto c = static_cast<unsigned char>(text[i] ^ passwordByte(password, i));
        result.append(digits[c >> 4]);
        result.append(digits[c & 0x0F]);
    }
    return result;
}

QByteArray fromHex(QByteArrayView text, QByteArrayView password)
{
    // Integer division drops an odd last character: "414" gives one pair.
    const qsizetype pairs = text.size() / 2;
    QByteArray result(pairs, Qt::Uninitialized);
    for (qsizetype j = 0; j < pairs; ++j) {
        const int high = hexDigitValue(text[2 * j]);
        const int low = hexDigitValue(text[2 * j + 1]);
        // The space from a bad pair is then XORed with the password byte, like any other value.
        const char value = (high < 0 || low < 0) ? ' ' : char(high * 16 + low);
        result[j] = char(value ^ passwordByte(password, j));
    }
    return result;
}

} // namespace XorCipher
