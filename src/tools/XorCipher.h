#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The simple ciphers of "Szyfrowanie", on the single-byte form of the
// selection.
namespace XorCipher {

// Each byte XOR the low eight bits of the key, except the line-break bytes
// 10 and 13, which stay as they are.
QByteArray withNumber(QByteArrayView text, int key);
// Each byte XOR the password byte at the same place (the password repeats;
// an empty one changes nothing), written as two lower-case hexadecimal
// digits with nothing between the pairs.
QByteArray toHex(QByteArrayView text, QByteArrayView password);
// The way back: the text read as pairs of characters (an odd last one is
// ignored); a pair that is not two hexadecimal digits counts as a space.
QByteArray fromHex(QByteArrayView text, QByteArrayView password);

} // namespace XorCipher
