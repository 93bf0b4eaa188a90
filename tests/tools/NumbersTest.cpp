// The integer reader, Roman numerals and the radix conversions.
#include "ByteText.h"

#include "tools/IntegerText.h"
#include "tools/Radix.h"
#include "tools/RomanNumerals.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct IntegerCase {
    QByteArray input;
    std::optional<qint32> expected;
};

// Only spaces may come first, followed by an optional sign. A tab, a space after the sign, or
// anything after the digits makes the text fail. "$", "x", "X", "0x" or "0X" starts hex digits of
// either case. Decimal values must fit a signed 32-bit integer, while hex values of up to eight
// digits wrap: "$FFFFFFFF" is -1, and nine digits fail.
const IntegerCase IntegerCases[] = {
    {"12", 12},
    {" 12", 12},
    {"   -5", -5},
    {"+7", 7},
    {"007", 7},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"\t12", std::nullopt},
    {"- 5", std::nullopt},
    {"", std::nullopt},
    {"  ", std::nullopt},
    {"-", std::nullopt},
    {"1a", std::nullopt},
    {"1.5", std::nullopt},
    {"$ff", 255},
    {"$FF", 255},
    {"x10", 16},
    {"X10", 16},
    {"0x1F", 31},
    {"0XfF", 255},
    {"-$10", -16},
    {" +0x10", 16},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$g", std::nullopt},
    {"0", 0},
    {"2147483647", 2147483647},
    {"2147483648", std::nullopt},
    {"-2147483648", -2147483647 - 1},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},
    {"$100000000", std::nullopt},
};

class IntegerParse : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParse, ReadsThePlatformsIntegerNotation)
{
    const IntegerCase &c = GetParam();
    // Rows with nullopt expect no value at all.
    EXPECT_EQ(IntegerText::parseInt32(c.input), c.expected) << c.input.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerParse, testing::ValuesIn(IntegerCases));

TEST(IntegerText, ErrorMessageQuotesTheText)
{
    // The text is quoted in single quotes exactly as given, its trailing space included.
    EXPECT_EQ(IntegerText::notValidIntegerMessage(QStringLiteral("12 ")),
              QStringLiteral("'12 ' is not a valid integer value"));
}

struct ToRomanCase {
    qint32 number;
    QByteArray numeral;
};

// Thousands are written as repeated M, five of them for 5000. Zero and negative numbers give an
// empty numeral.
const ToRomanCase ToRomanCases[] = {
    {1994, "MCMXCIV"},
    {4999, "MMMMCMXCIX"},
    {5000, "MMMMM"},
    {3888, "MMMDCCCLXXXVIII"},
    {1, "I"},
    {4, "IV"},
    {9, "IX"},
    {14, "XIV"},
    {40, "XL"},
    {90, "XC"},
    {400, "CD"},
    {900, "CM"},
    {2024, "MMXXIV"},
    {0, ""},
    {-5, ""},
    {-2147483647 - 1, ""},
};

class ToRoman : public testing::TestWithParam<ToRomanCase> {};

TEST_P(ToRoman, WritesTheNumeral)
{
    EXPECT_EQ(RomanNumerals::toRoman(GetParam().number), GetParam().numeral)
        << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Table, ToRoman, testing::ValuesIn(ToRomanCases));

struct FromRomanCase {
    QByteArray numeral;
    qint32 number;
};

// Case is ignored, and one leading '-' negates. Any other character, such as a space, a line break
// or a second '-', makes the whole result 0. A letter followed by a larger one is subtracted from
// it whatever the pair, so "IM" is 999 and "VX" is 5, while repeated letters simply add up: "IIII"
// is 4.
const FromRomanCase FromRomanCases[] = {
    {"mcmxciv", 1994},
    {"MCMXCIV", 1994},
    {"McMxCiV", 1994},
    {"-XIV", -14},
    {"XIV ", 0},
    {" XIV", 0},
    {"IIII", 4},
    {"IM", 999},
    {"VX", 5},
    {"MMMMM", 5000},
    {"-", 0},
    {"--X", 0},
    {"X-I", 0},
    {"XIIV", 15},   // X, I, then IV
    {"IXC", 109},   // IX, then C
    {"IIX", 10},    // I, then IX
    {"\r\nX", 0},
};

class FromRoman : public testing::TestWithParam<FromRomanCase> {};

TEST_P(FromRoman, ReadsPermissively)
{
    EXPECT_EQ(RomanNumerals::fromRoman(GetParam().numeral), GetParam().number)
        << GetParam().numeral.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, FromRoman, testing::ValuesIn(FromRomanCases));

TEST(RomanNumerals, ReadsBackEveryNumeralItWrites)
{
    // ASSERT stops at the first mismatch instead of reporting thousands of failures.
    for (qint32 n = 1; n <= 5000; ++n)
        ASSERT_EQ(RomanNumerals::fromRoman(RomanNumerals::toRoman(n)), n);
}

struct RadixCase {
    QByteArray input;
    int from;
    int to;
    // The expected status; text is compared only when it is Converted.
    Radix::Conversion::Status status;
    QByteArray expected;
};

constexpr auto Converted = Radix::Conversion::Converted;
constexpr auto NotDigits = Radix::Conversion::NotDigits;
constexpr auto NotAnInteger = Radix::Conversion::NotAnInteger;

// 64 binary ones make 2^64−1. Decimal output shows this as -1, a signed 64-bit value, and hex
// output as sixteen f's.
const QByteArray SixtyFourOnes(64, '1');

// Input digits must be lower case, and no sign, space, prefix or line break is allowed; empty
// input is NotDigits as well. Leading zeros vanish, and all zeros give "0". In bases 2, 8 and 16 a
// longer input keeps its low 64 bits, but a decimal input above 2^63−1 is NotAnInteger.
const RadixCase RadixCases[] = {
    {"ff", 16, 10, Converted, "255"},
    {"FF", 16, 10, NotDigits, ""},
    {"255", 10, 16, Converted, "ff"},
    {"255", 10, 2, Converted, "11111111"},
    {"255", 10, 8, Converted, "377"},
    {"11111111", 2, 8, Converted, "377"},
    {"11111111", 2, 16, Converted, "ff"},
    {"377", 8, 2, Converted, "11111111"},
    {"377", 8, 16, Converted, "ff"},
    {"377", 8, 10, Converted, "255"},
    {"ff", 16, 2, Converted, "11111111"},
    {"ff", 16, 8, Converted, "377"},
    {"0010", 2, 10, Converted, "2"},
    {"0010", 2, 16, Converted, "2"},
    {"000", 16, 2, Converted, "0"},
    {"0", 10, 8, Converted, "0"},
    {"00255", 10, 16, Converted, "ff"},
    {SixtyFourOnes, 2, 10, Converted, "-1"},
    {SixtyFourOnes, 2, 16, Converted, "ffffffffffffffff"},
    {"ffffffffffffffff", 16, 8, Converted, "1777777777777777777777"},
    {"8000000000000000", 16, 10, Converted, "-9223372036854775808"},
    // Wrap-around: only the low 64 bits stay.
    {"1ffffffffffffffff", 16, 10, Converted, "-1"},
    {"10000000000000000", 16, 10, Converted, "0"},
    {"9223372036854775807", 10, 16, Converted, "7fffffffffffffff"},
    {"9223372036854775807", 10, 2, Converted, QByteArray(63, '1')},
    {"9223372036854775808", 10, 16, NotAnInteger, ""},
    {"18446744073709551616", 10, 2, NotAnInteger, ""},
    {"99999999999999999999999", 10, 8, NotAnInteger, ""},
    {"2", 2, 10, NotDigits, ""},
    {"8", 8, 10, NotDigits, ""},
    {"a", 10, 16, NotDigits, ""},
    {"-1", 10, 16, NotDigits, ""},
    {"+1", 10, 16, NotDigits, ""},
    {" 1", 10, 16, NotDigits, ""},
    {"0x10", 16, 10, NotDigits, ""},
    {"12\r\n", 10, 16, NotDigits, ""},
    {"101\r\n", 2, 10, NotDigits, ""},
    {"ff\r\n", 16, 10, NotDigits, ""},
    {"17\r\n", 8, 2, NotDigits, ""},
    {"", 16, 10, NotDigits, ""},
};

class RadixConvert : public testing::TestWithParam<RadixCase> {};

TEST_P(RadixConvert, GivesTheExpectedOutcome)
{
    const RadixCase &c = GetParam();
    const Radix::Conversion result = Radix::convert(c.input, c.from, c.to);
    EXPECT_EQ(result.status, c.status) << c.input.toStdString();
    // Rows that are meant to fail have no text to compare.
    if (c.status == Converted) {
        EXPECT_EQ(result.text, c.expected) << c.input.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RadixConvert, testing::ValuesIn(RadixCases));

TEST(Radix, EveryPairOfBasesAgreesOnOneValue)
{
    // 48879 = 0xbeef in each base.
    const std::pair<int, QByteArray> forms[] = {
        {2, "1011111011101111"}, {8, "137357"}, {10, "48879"}, {16, "beef"}};
    // Each of the four bases against the other three gives twelve conversions.
    for (const auto &[from, source] : forms)
        for (const auto &[to, target] : forms)
            if (from != to) {
                EXPECT_EQ(Radix::convert(source, from, to).text, target) << from << " to " << to;
            }
}

} // namespace
