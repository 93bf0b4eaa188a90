#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Bytes as the clipboard carries them in text: pairs of upper-case
// hexadecimal digits separated by blanks, "4B 61 0D 0A".
QString toHexText(QByteArrayView bytes);

// The bytes a hex text stands for: pairs of digits, in either case, with
// blanks, tabs and line breaks anywhere between pairs. Nothing when the text
// holds anything else, an odd digit or no digit at all.
std::optional<QByteArray> parseHexText(QStringView text);
