#pragma once

#include <QString>
#include <QtGlobal>

// Colours are kept as the window framework's colour integers, the form the
// colour scheme files store: 0x00BBGGRR for an explicit colour, 0xFF000000
// plus an index for a system colour (negative when read as signed 32 bits),
// and kNoColour when the editor's own colour applies.
using ColourValue = qint32;

inline constexpr ColourValue kNoColour = 0x1FFFFFFF;
inline constexpr ColourValue kSystemColourBase = static_cast<ColourValue>(0xFF000000u);

constexpr ColourValue rgbColour(int red, int green, int blue)
{
    return static_cast<ColourValue>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr ColourValue systemColour(int index)
{
    return static_cast<ColourValue>(0xFF000000u | static_cast<quint32>(index & 0xFF));
}
constexpr bool isSystemColour(ColourValue colour)
{
    return (static_cast<quint32>(colour) & 0xFF000000u) == 0xFF000000u;
}
constexpr int systemColourIndex(ColourValue colour) { return colour & 0xFF; }
constexpr int colourRed(ColourValue colour) { return colour & 0xFF; }
constexpr int colourGreen(ColourValue colour) { return (colour >> 8) & 0xFF; }
constexpr int colourBlue(ColourValue colour) { return (colour >> 16) & 0xFF; }

// Font style bits, as the scheme files store them.
enum StyleBit : int {
    StyleBold = 1,
    StyleItalic = 2,
    StyleUnderline = 4,
    StyleStrikeOut = 8,
};
inline constexpr int kAllStyleBits = StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut;

// One kind of text a highlighter tells apart (comment, string, ...), with
// the look the user gave it. The storage name names its section in the
// highlighter's scheme file and never changes.
struct Attribute {
    QString storageName;
    ColourValue foreground = kNoColour;
    ColourValue background = kNoColour;
    int style = 0;

    bool operator==(const Attribute &) const = default;
};
