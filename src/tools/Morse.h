#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Morse code for the letters A-Z and the figures 0-9, on the single-byte
// form of the selection.
namespace Morse {

// Each letter or figure becomes its code and "/ " (lower-case letters as
// capitals); a CR LF pair stays a line break; every other byte is dropped.
QByteArray encode(QByteArrayView text);
// Runs of "." and "-" become their characters; any other byte ends a run,
// a run with no character is dropped, a CR LF pair stays a line break.
QByteArray decode(QByteArrayView text);

// The code of a capital letter or figure; empty for any other byte.
QByteArrayView codeOf(char ch);

} // namespace Morse
