#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The character transforms of the "Narzędzia" menu. They work on the
// single-byte (Windows-1250) form of the selection, a line break being CR LF.
namespace CharTransforms {

// Moves the ASCII letters 13 places; every other byte stays.
QByteArray rot13(QByteArrayView text);
// Upper and lower case of the code page, Polish letters included; bytes
// without a case stay, so the length never changes.
QByteArray toUpper(QByteArrayView text);
QByteArray toLower(QByteArrayView text);
// The bytes in reverse order; a CR LF pair becomes LF CR.
QByteArray reversed(QByteArrayView text);

} // namespace CharTransforms
