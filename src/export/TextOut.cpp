/*
 * Encodes code points as UTF-8 and colours as "#RRGGBB" for the writers.
 */
#include "export/TextOut.h"

namespace textout {

// No range check: the caller must pass a code point (forEachCodePoint gives only those). Example:
// U+00E9 gives 0xC3 0xA9.
void appendUtf8(QByteArray &out, char32_t ch)
{
    if (ch < 0x80) {
        out.append(char(ch));
    } else if (ch < 0x800) {
        const char b[] = {char(0xC0 | (ch >> 6)), char(0x80 | (ch & 0x3F))};
        out.append(b, 2);
    } else if (ch < 0x10000) {
        const char b[] = {char(0xE0 | (ch >> 12)), char(0x80 | ((ch >> 6) & 0x3F)),
                          char(0x80 | (ch & 0x3F))};
        out.append(b, 3);
    } else {
        const char b[] = {char(0xF0 | (ch >> 18)), char(0x80 | ((ch >> 12) & 0x3F)),
                          char(0x80 | ((ch >> 6) & 0x3F)), char(0x80 | (ch & 0x3F))};
        out.append(b, 4);
    }
}

// Uppercase hex, high nibble first for each of red, green and blue. Example: 255, 128, 0 gives
// "#FF8000".
QByteArray hexColour(ColourValue colour)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray s("#000000");
    const int parts[] = {colourRed(colour), colourGreen(colour), colourBlue(colour)};
    for (int i = 0; i < 3; ++i) {
        s[1 + 2 * i] = digits[parts[i] >> 4];
        s[2 + 2 * i] = digits[parts[i] & 0xF];
    }
    return s;
}

} // namespace textout
