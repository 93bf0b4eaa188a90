/*
 * Expands the macros of header and footer texts and turns margins into locale text and back.
 * expandMacros walks pairs of dollar signs and asks macroValue for each name between them;
 * macroValue builds the date and time from the locale and the moment in MacroValues. marginText
 * writes margins as plain decimal numbers and parseMargin reads them back in the same locale.
 */
#include "print/HeaderFooterText.h"

#include <cmath>

namespace {

// The system's long time format without the time zone, which Windows never shows.
QString timeText(const MacroValues &v)
{
    QString format = v.locale.timeFormat(QLocale::LongFormat);
    // Every 't' goes, then the spaces left at the ends: "h:mm:ss t" becomes "h:mm:ss".
    format.remove(QLatin1Char('t'));
    return v.locale.toString(v.now.time(), format.trimmed());
}

std::optional<QString> macroValue(QStringView name, const MacroValues &v)
{
    // Date and time are formatted once per name, whichever macro is asked for.
    const QString date = v.locale.toString(v.now.date(), QLocale::ShortFormat);
    const QString time = timeText(v);
    const auto is = [&name](const char *macro) {
        return name.compare(QLatin1String(macro), Qt::CaseInsensitive) == 0;
    };
    if (is("PAGENUM"))
        return QString::number(v.pageNumber);
    // pageCount is already text, so it is used as given.
    if (is("PAGECOUNT"))
        return v.pageCount;
    if (is("TITLE"))
        return v.title;
    if (is("DATE"))
        return date;
    if (is("TIME"))
        return time;
    if (is("DATETIME"))
        return date + u' ' + time;
    if (is("TIMEDATE"))
        return time + u' ' + date;
    return std::nullopt;
}

} // namespace

QString expandMacros(const QString &text, const MacroValues &values)
{
    QString out;
    qsizetype from = 0;
    while (true) {
        // With pageNumber 7, "a$X$b$PAGENUM$" goes: "X" is no macro, so "a$" is kept and the scan
        // restarts at X; "$b$" is no macro either, giving "a$X$"; "$PAGENUM$" then gives "a$X$b7".
        const qsizetype open = text.indexOf(u'$', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'$', open + 1);
        // A dollar with no second one after it is copied along with the rest.
        if (close < 0) {
            out += QStringView(text).mid(from);
            return out;
        }
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        const std::optional<QString> value = macroValue(name, values);
        out += QStringView(text).mid(from, open - from);
        if (value) {
            out += *value;
            from = close + 1;
        } else {
            // Not a macro: its first dollar stays, the second may open one.
            out += u'$';
            from = open + 1;
        }
    }
}

QString marginText(double value, const QLocale &locale)
{
    // Up to 15 significant digits, the locale's decimal separator.
    QString text = locale.toString(value, 'g', 15);
    // 'g' may choose the exponent form for very small or big values; margins are neither
    // in practice, but a plain number reads back everywhere.
    if (text.contains(u'e') || text.contains(u'E')) {
        // For example 1e-5 comes out as "0.000010000000000" here and "0.00001" after the zeros are
        // cut.
        text = locale.toString(value, 'f', 15);
        const QString point = locale.decimalPoint();
        // The check keeps a whole number such as "100" from losing its zeros.
        if (text.contains(point)) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(point))
                text.chop(point.size());
        }
    }
    return text;
}

std::optional<double> parseMargin(const QString &text, const QLocale &locale)
{
    bool ok = false;
    QLocale strict = locale;
    // Rejecting group separators makes a text such as "1,000" in an English locale fail instead of
    // reading as 1000.
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
