/*
 * Reads and writes the offset format. The parser splits "[-]!radix:prefix|suffix" at the first
 * colon and the first bar after it; the two helpers size and render offsets in the chosen radix.
 */
#include "hex/OffsetFormat.h"

std::optional<OffsetFormat> parseOffsetFormat(QStringView text)
{
    OffsetFormat format;
    if (text.startsWith(u'-')) {
        format.blankPadded = true;
        text = text.mid(1);
    }
    if (!text.startsWith(u'!'))
        return std::nullopt;
    const qsizetype colon = text.indexOf(u':');
    // For "-!10:0x|", after the leading "-" is dropped the text is "!10:0x|": the colon is at 3
    // and the bar at 6, so the radix text is "10", read as hex 16, with prefix "0x" and an empty
    // suffix.
    const qsizetype bar = text.indexOf(u'|', colon + 1);
    if (colon < 0 || bar < 0)
        return std::nullopt;
    bool ok = false;
    format.radix = text.mid(1, colon - 1).toInt(&ok, 16);
    if (!ok || format.radix < 2 || format.radix > 36)
        return std::nullopt;
    format.prefix = text.mid(colon + 1, bar - colon - 1).toString();
    format.suffix = text.mid(bar + 1).toString();
    return format;
}

int offsetDigits(qint64 largestOffset, const OffsetFormat &format)
{
    // Negative offsets count as 0, which still takes one digit; in radix 16, 0x1F0 is "1f0", three
    // digits.
    return int(QString::number(qMax<qint64>(largestOffset, 0), format.radix).size());
}

QString formatOffset(qint64 offset, const OffsetFormat &format, int width)
{
    const QString digits = QString::number(qMax<qint64>(offset, 0), format.radix).toUpper();
    if (format.blankPadded) {
        const QString text = format.prefix + digits + format.suffix;
        // With width 4, prefix "0x" and suffix "", full is 6, so 0x1F0 becomes " 0x1F0". Longer
        // text is not cut.
        const qsizetype full = width + format.prefix.size() + format.suffix.size();
        return text.rightJustified(full, u' ');
    }
    // Zeros go between the prefix and the digits: 0x1F0 at width 4 becomes "0x01F0".
    return format.prefix + digits.rightJustified(width, u'0') + format.suffix;
}
