/*
 * Checks the conversion between bytes and hex text, and the parsing and use of offset formats.
 * parseHexText must give back the bytes for whatever toHexText writes, and must reject anything
 * that is not whole pairs of ASCII hex digits. The offset format strings set the padding, base,
 * prefix and suffix.
 */
#include "hex/HexText.h"
#include "hex/OffsetFormat.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ParseCase {
    const char *text;
    std::optional<QByteArray> bytes;
};

TEST(HexText, Parse)
{
    // Whitespace may stand only between pairs, and an empty or blank text gives no value rather
    // than an empty array.
    const ParseCase cases[] = {
        {"4B 61", QByteArray("Ka")},
        {"4b61", QByteArray("Ka")},
        {"  00\tff\r\n10 ", QByteArray("\x00\xff\x10", 3)},
        {"4B 6", std::nullopt},     // an odd digit
        {"4 B", std::nullopt},      // a pair cut in two
        {"4G", std::nullopt},       // not a digit
        {"0x4B", std::nullopt},     // no prefixes
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\u0664\u0665", std::nullopt}, // digits of another script
    };
    for (const ParseCase &c : cases)
        EXPECT_EQ(parseHexText(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

TEST(HexText, WriteAndReadBack)
{
    QByteArray all;
    // Every one of the 256 byte values must survive the round trip.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = toHexText(all);
    EXPECT_TRUE(text.startsWith(QStringLiteral("00 01 02")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("FE FF")));
    EXPECT_EQ(parseHexText(text), all);
    EXPECT_EQ(toHexText(QByteArray()), QString());
}

struct FormatCase {
    const char *format;
    qint64 offset;
    int width;
    const char *text;
};

TEST(OffsetFormat, Format)
{
    // A leading - pads with spaces before the prefix, and without it zeros pad after the prefix.
    // The hex digits after ! give the base: 10 is 16, A is 10, 2 is 2. Text before | is the prefix
    // and text after it the suffix. Width counts digits only and never cuts a longer number.
    const FormatCase cases[] = {
        {"-!10:0x|", 0, 1, "0x0"},
        {"-!10:0x|", 0x1F0, 8, "     0x1F0"},
        {"!10:0x|", 0x1F0, 8, "0x000001F0"},
        {"!A:|h", 255, 4, "0255h"},
        {"-!2:|", 5, 4, " 101"},
        {"-!10:0x|", 0x123456789A, 2, "0x123456789A"}, // wider than asked
    };
    for (const FormatCase &c : cases) {
        const auto format = parseOffsetFormat(QString::fromLatin1(c.format));
        ASSERT_TRUE(format) << c.format;
        EXPECT_EQ(formatOffset(c.offset, *format, c.width), QString::fromLatin1(c.text))
            << c.format << " " << c.offset;
    }
}

TEST(OffsetFormat, RejectsWhatIsNoFormat)
{
    for (const char *text : {"", "0x", "!10:0x", "!:|", "!1:|", "!25:|", "-10:0x|", "!zz:|"})
        EXPECT_FALSE(parseOffsetFormat(QString::fromLatin1(text))) << text;
}

TEST(OffsetFormat, DigitsOfTheLargestOffset)
{
    const OffsetFormat hex = *parseOffsetFormat(u"-!10:0x|");
    // Digits are counted in the format's base: 200 << 20 is 0xC800000, seven digits, and 1 << 32
    // needs nine.
    EXPECT_EQ(offsetDigits(0, hex), 1);
    EXPECT_EQ(offsetDigits(15, hex), 1);
    EXPECT_EQ(offsetDigits(16, hex), 2);
    EXPECT_EQ(offsetDigits(200LL << 20, hex), 7);
    EXPECT_EQ(offsetDigits(qint64(1) << 32, hex), 9);
}

} // namespace
