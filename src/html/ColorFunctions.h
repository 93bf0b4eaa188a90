#pragma once

#include <QString>

#include <optional>

// Colours as HTML attributes write them. A colour value holds red in the low
// byte, green in the middle byte and blue in the high byte.
namespace ColorFunctions {

using Color = quint32;

constexpr Color rgb(int red, int green, int blue)
{
    return Color(red & 0xFF) | Color(green & 0xFF) << 8 | Color(blue & 0xFF) << 16;
}
constexpr int red(Color c) { return int(c & 0xFF); }
constexpr int green(Color c) { return int(c >> 8 & 0xFF); }
constexpr int blue(Color c) { return int(c >> 16 & 0xFF); }

// "#RRGGBB" with upper-case digits.
QString ColorToHex(Color colour);
// Characters 2-3, 4-5 and 6-7 as red, green and blue (the first character is
// not looked at; a piece cut short by the end is read as far as it goes).
// Nothing when a piece is empty or no hexadecimal number, with *error naming
// that piece the way the standard integer conversion does.
std::optional<Color> HexToColor(const QString &text, QString *error);
// Lower case; one of the sixteen HTML colour names becomes its code.
QString NormalizeColorValue(const QString &text);
// An attribute's name (before the first "="; empty without one) and its
// value (after it, or the whole entry; one pair of matching quotes removed).
QString ParamName(const QString &entry);
QString ParamValue(const QString &entry);

} // namespace ColorFunctions
