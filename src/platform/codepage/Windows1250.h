#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Windows-1250 code page, the program's 8-bit code page on every platform.
// The five bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98)
// map to the control characters of the same value, so every byte survives a
// round trip.
namespace Windows1250 {

char16_t toUnicode(unsigned char byte);
// The byte for a character, or -1 when the code page has none.
int fromUnicode(char16_t ch);

QString decode(QByteArrayView bytes);
// Characters outside the code page become '?'.
QByteArray encode(QStringView text);

} // namespace Windows1250
