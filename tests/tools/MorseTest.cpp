// Morse code both ways.
#include "ByteText.h"

#include "tools/Morse.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *name;
    QString input;
    QString expected;
};

// Letters of either case are encoded. Anything without a code, Polish letters included, vanishes,
// and only a CR LF pair survives as a line break: in "\r\r\n" the first CR stands alone and is
// dropped.
const Case EncodeCases[] = {
    {"each code ends with a slash and a space", QStringLiteral("sos"),
     QStringLiteral(".../ ---/ .../ ")},
    {"only ASCII letters and figures have codes", QStringLiteral("Łódź"), QStringLiteral("-../ ")},
    {"spaces and punctuation are dropped", QStringLiteral("a b,!?"), QStringLiteral(".-/ -.../ ")},
    {"figures", QStringLiteral("0159"), QStringLiteral("-----/ .----/ ...../ ----./ ")},
    {"a line break stays between the codes", QStringLiteral("e\r\nt"),
     QStringLiteral("./ \r\n-/ ")},
    {"empty lines stay", QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n\r\n")},
    {"a lone CR or LF is dropped", QStringLiteral("e\rt\ni"), QStringLiteral("./ -/ ../ ")},
    {"CR CR LF is one line break", QStringLiteral("\r\r\n"), QStringLiteral("\r\n")},
};

// A code ends at a space, a slash, a line break, the end of the input or any other character. Runs
// longer than five symbols, and patterns no character has, yield nothing. Letters come out as
// capitals.
const Case DecodeCases[] = {
    {"codes separated by a space only", QStringLiteral(".- -..."), QStringLiteral("AB")},
    {"the end of the selection ends the last code", QStringLiteral(".-"), QStringLiteral("A")},
    {"a code ending at a line break comes before it", QStringLiteral(".-\r\n-..."),
     QStringLiteral("A\r\nB")},
    {"six dots are no code", QStringLiteral("....../ ./ "), QStringLiteral("E")},
    {"a pattern no character has is dropped", QStringLiteral("..--/ -/ "), QStringLiteral("T")},
    {"any other character ends a code", QStringLiteral(".-x-...ł-.-."), QStringLiteral("ABC")},
    {"no spaces are written", QStringLiteral(".-/ / / -/ "), QStringLiteral("AT")},
    {"a lone CR or LF is dropped", QStringLiteral(".\r-\n.."), QStringLiteral("ETI")},
    {"figures", QStringLiteral("-----/ ----./ "), QStringLiteral("09")},
    {"nothing but separators", QStringLiteral("/ / "), QString()},
};

class MorseEncode : public testing::TestWithParam<Case> {};
class MorseDecode : public testing::TestWithParam<Case> {};

TEST_P(MorseEncode, GivesTheExpectedCode)
{
    const Case &c = GetParam();
    // The row name is streamed so that a failure says which rule broke.
    EXPECT_EQ(text(Morse::encode(cp(c.input))), c.expected) << c.name;
}

TEST_P(MorseDecode, GivesTheExpectedText)
{
    const Case &c = GetParam();
    EXPECT_EQ(text(Morse::decode(cp(c.input))), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, MorseEncode, testing::ValuesIn(EncodeCases));
INSTANTIATE_TEST_SUITE_P(Table, MorseDecode, testing::ValuesIn(DecodeCases));

TEST(MorseRoundTrip, LosesCaseSpacesAndPunctuationButKeepsLines)
{
    // Encoding drops the spaces and decoding yields capitals, so "Ala ma kota" comes back as
    // "ALAMAKOTA".
    EXPECT_EQ(Morse::decode(Morse::encode("Ala ma kota")), "ALAMAKOTA");
    EXPECT_EQ(Morse::decode(Morse::encode("Ala ma\r\nkota")), "ALAMA\r\nKOTA");
}

TEST(MorseTable, HasThirtySixDistinctCodesThatDecodeToTheirCharacters)
{
    const QByteArray characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    EXPECT_EQ(Morse::decode(Morse::encode(characters)), characters);
    // Lower-case letters encode to their capitals' codes, since decoding them gives the capitals.
    EXPECT_EQ(Morse::decode(Morse::encode(characters.toLower())), characters);
    // Spot checks against the international table.
    EXPECT_EQ(Morse::codeOf('Q'), "--.-");
    EXPECT_EQ(Morse::codeOf('Y'), "-.--");
    EXPECT_EQ(Morse::codeOf('7'), "--...");
    // The bound of 127 keeps ch within char's range whether char is signed or not; with 128, a
    // signed char could never fail the test. The small letters fall in this loop, so codeOf is
    // expected to give codes for capitals and figures only.
    for (char ch = 0; ch < 127; ++ch)
        if (!characters.contains(ch)) {
            EXPECT_TRUE(Morse::codeOf(ch).isEmpty()) << int(ch);
        }
}

} // namespace
