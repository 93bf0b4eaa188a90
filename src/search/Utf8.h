#pragma once

#include <QByteArrayView>
#include <QStringView>

// Small steps over UTF-8 text that the search needs. A byte that starts no
// valid sequence counts as one character of its own.
namespace Utf8 {

// The character at at (before end) and the number of its bytes.
char32_t decode(QByteArrayView text, qsizetype at, int *length);
// The start of the character that ends right before at.
qsizetype previousStart(QByteArrayView text, qsizetype at);
// How many UTF-8 bytes the UTF-16 text takes.
qsizetype lengthOf(QStringView text);
// Letters, digits and "_".
bool isWordCharacter(char32_t ch);

inline bool isLineBreak(char byte) { return byte == '\r' || byte == '\n'; }

} // namespace Utf8
