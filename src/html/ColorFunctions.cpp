/*
 * Converts between colour values and "#RRGGBB" text, and splits HTML attribute entries into name
 * and value. NormalizeColorValue followed by HexToColor reads an attribute's colour.
 */
#include "html/ColorFunctions.h"

#include "tools/IntegerText.h"

#include <array>
#include <utility>

namespace ColorFunctions {

namespace {

// The sixteen colour names of HTML 4 and their codes.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 16> HtmlColorNames{{
    {u"black", u"#000000"},  {u"silver", u"#C0C0C0"}, {u"gray", u"#808080"},
    {u"white", u"#FFFFFF"},  {u"maroon", u"#800000"}, {u"red", u"#FF0000"},
    {u"purple", u"#800080"}, {u"fuchsia", u"#FF00FF"}, {u"green", u"#008000"},
    {u"lime", u"#00FF00"},   {u"olive", u"#808000"},  {u"yellow", u"#FFFF00"},
    {u"navy", u"#000080"},   {u"blue", u"#0000FF"},   {u"teal", u"#008080"},
    {u"aqua", u"#00FFFF"},
}};

// Only A to Z change; other letters keep their case.
QString asciiLower(QString text)
{
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return text;
}

} // namespace

QString ColorToHex(Color colour)
{
    // Each component is masked to one byte, so a width of two always suffices: rgb(255, 128, 0)
    // gives "#ff8000", then "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(red(colour), 2, 16, QChar(u'0'))
        .arg(green(colour), 2, 16, QChar(u'0'))
        .arg(blue(colour), 2, 16, QChar(u'0'))
        .toUpper();
}

std::optional<Color> HexToColor(const QString &text, QString *error)
{
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The piece read the way the integer conversion reads "$" + digits.
        const QString piece = QStringLiteral("$") + text.mid(1 + 2 * i, 2);
        const std::optional<qint32> value = IntegerText::parseInt32(piece.toUtf8());
        if (!value) {
            if (error)
                *error = IntegerText::notValidIntegerMessage(piece);
            return std::nullopt;
        }
        parts[i] = *value;
    }
    return rgb(parts[0], parts[1], parts[2]);
}

QString NormalizeColorValue(const QString &text)
{
    const QString lower = asciiLower(text);
    for (const auto &[name, code] : HtmlColorNames)
        if (lower == QStringView(name))
            return QString::fromUtf16(code);
    return lower;
}

QString ParamName(const QString &entry)
{
    const qsizetype equals = entry.indexOf(u'=');
    return equals < 0 ? QString() : entry.left(equals);
}

QString ParamValue(const QString &entry)
{
    const qsizetype equals = entry.indexOf(u'=');
    QString value = equals < 0 ? entry : entry.mid(equals + 1);
    // Only a matching pair is removed: 'red' becomes red, while "red' and a lone quote stay as
    // they are.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace ColorFunctions
