#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// How the hex control writes a byte offset, given as "[-]!radix:prefix|suffix":
// the radix in hexadecimal digits ("10" is sixteen), the texts before and
// after the digits, and "-" for offsets padded with blanks in front instead
// of zeros. The window uses "-!10:0x|": "0x1F0", right-aligned in its column.
struct OffsetFormat {
    int radix = 16;
    bool blankPadded = false;
    QString prefix;
    QString suffix;
};

// Nothing for a text that is not such a format (or a radix outside 2..36).
std::optional<OffsetFormat> parseOffsetFormat(QStringView text);

// The number of digits the largest offset needs (at least one).
int offsetDigits(qint64 largestOffset, const OffsetFormat &format);

// The offset with its prefix and suffix, padded to width digits with zeros
// or, for a blank-padded format, with blanks in front of the prefix.
QString formatOffset(qint64 offset, const OffsetFormat &format, int width = 0);
