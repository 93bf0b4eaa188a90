#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reading a whole number the way the platform's standard integer parser does.
namespace IntegerText {

// A signed 32-bit integer: optional leading spaces, an optional "+" or "-",
// then decimal digits, or hexadecimal digits (either case) after "$", "x",
// "X", "0x" or "0X". The whole text must be used. A decimal value must lie
// in the signed 32-bit range; a hexadecimal one may use all 32 bits, so
// "$FFFFFFFF" is -1. Anything else is no integer.
std::optional<qint32> parseInt32(QByteArrayView text);

// The message of the standard error box for a text that is no integer.
QString notValidIntegerMessage(const QString &text);

} // namespace IntegerText
