#pragma once

#include <QByteArray>
#include <QByteArrayView>

// "Słownie": a whole number of up to fifteen digits spelled out in Polish.
namespace AmountInWords {

// Reads the digits among the first 15 bytes of the text (everything else
// there is dropped, signs and separators included) and spells the number
// out in Windows-1250 words, groups of thousands joined by single spaces
// that stay even where a group is empty. No digit at all gives
// "Blad Danych Wejsciowych..."; the value zero gives "zero".
QByteArray spell(QByteArrayView text);

} // namespace AmountInWords
