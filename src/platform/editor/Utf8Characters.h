#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Valid UTF-8 read in one pass, a word of bytes at a time where they are
// ASCII: its characters (code points) counted, and decoded into UTF-16 if
// asked. Text that is not valid UTF-8 (a stray or cut sequence, an overlong
// form, a surrogate, a code point past U+10FFFF) gets no answer: how its
// stray bytes count is the caller's rule.
std::optional<qsizetype> validUtf8Characters(QByteArrayView bytes);

// Appends the text to out and answers its characters; out is left as it was
// when the text is not valid UTF-8.
std::optional<qsizetype> appendValidUtf8(QByteArrayView bytes, QString &out);
