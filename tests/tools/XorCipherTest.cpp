// The XOR ciphers: with a number, and with a password into hexadecimal text and back.
#include "ByteText.h"

#include "tools/XorCipher.h"

#include <gtest/gtest.h>

namespace {

// Returns every byte value from 0 to 255 once, each at the index equal to its value, so a test can
// look up what became of byte b at position b.
QByteArray allBytes()
{
    // Uninitialized storage is enough because the loop writes all 256 slots.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    return all;
}

// One row of the number table: the name is printed when the row fails, and expected is what
// withNumber must return for input and key.
struct NumberCase {
    const char *name;
    QByteArray input;
    int key;
    QByteArray expected;
};

// Only the key's low eight bits act, and bytes 10 and 13 of the input pass through untouched.
// Output bytes may still be 10, 13 or 0. For example, 257 & 0xff is 1, so "abc" gives 0x61^1 =
// '`', 0x62^1 = 'c' and 0x63^1 = 'b'.
const NumberCase NumberCases[] = {
    {"key 0 changes nothing", "Ala ma kota", 0, "Ala ma kota"},
    {"only the low eight bits count", "Ala", 256, "Ala"},
    {"negative multiples of 256 too", "Ala", -512, "Ala"},
    {"257 acts as 1", "abc", 257, "`cb"},
    {"-1 acts as 255", "\x01\xfe", -1, "\xfe\x01"},
    {"line-break bytes stay", "a\r\nb", 1, "`\r\nc"},
    {"a byte turned into 10 becomes a line break", "k", 0x61, "\n"},
    {"a byte turned into 13 becomes a line break", "l", 0x61, "\r"},
    {"a byte turned into 0 is a NUL", "a", 0x61, QByteArray(1, '\0')},
};

class XorWithNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(XorWithNumber, GivesTheExpectedBytes)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(XorCipher::withNumber(c.input, c.key), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, XorWithNumber, testing::ValuesIn(NumberCases));

// Because input line breaks are kept as they are, a byte that the first pass turns into 10 or 13
// stays that way on the second pass. With key 0x61, byte 0x6b becomes 0x0a and is still 0x0a after
// two passes.
TEST(XorWithNumberTwice, RestoresEveryByteExceptThoseTurnedIntoLineBreaks)
{
    const QByteArray all = allBytes();
    for (const int key : {1, 0x61, 0x7f, 0x80, 0xff, 1000, -3}) {
        const QByteArray twice = XorCipher::withNumber(XorCipher::withNumber(all, key), key);
        for (int b = 0; b < 256; ++b) {
            // Models the first pass: 10 and 13 stay, and any other byte is XORed with the key's
            // low byte. For key -3 that low byte is 0xfd.
            const int once = (b == 10 || b == 13) ? b : ((b ^ key) & 0xff);
            // A byte is lost when it was not a line break but the first pass made it one.
            const bool lost = b != 10 && b != 13 && (once == 10 || once == 13);
            EXPECT_EQ(static_cast<unsigned char>(twice[b]), lost ? once : b)
                << "key " << key << ", byte " << b;
        }
    }
}

// One row that is checked in both directions, from plain to hex and from hex back to plain.
struct HexCase {
    const char *name;
    QByteArray plain;
    QByteArray password;
    QByteArray hex;
};

// Both ways: plain text to hexadecimal and back.
const HexCase HexCases[] = {
    {"empty password: plain hexadecimal", "abc", "", "616263"},
    {"lower-case digits, two per byte", "\x0f\xa0\xff", "", "0fa0ff"},
    {"line breaks are bytes like any other", "a\r\nb", "", "610d0a62"},
    {"the password repeats", "aaaa", "ab", "00030003"},
    {"a password longer than the text", "a", "ab", "00"},
    {"Polish letters of text and password are bytes", "\xb3\xf3", "\xb9", "0a4a"},
};

// The password's bytes are applied over and over along the text. "aaaa" with "ab" gives 0x61^0x61
// = 00 and 0x61^0x62 = 03, repeated. Non-ASCII bytes act the same way: 0xb3^0xb9 = 0a.
class XorWithPassword : public testing::TestWithParam<HexCase> {};

TEST_P(XorWithPassword, EncodesToHexadecimal)
{
    const HexCase &c = GetParam();
    EXPECT_EQ(XorCipher::toHex(c.plain, c.password), c.hex) << c.name;
}

TEST_P(XorWithPassword, DecodesFromHexadecimal)
{
    const HexCase &c = GetParam();
    EXPECT_EQ(XorCipher::fromHex(c.hex, c.password), c.plain) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, XorWithPassword, testing::ValuesIn(HexCases));

// One row that is checked only through fromHex, for hex text that toHex never writes.
struct DecodeCase {
    const char *name;
    QByteArray hex;
    QByteArray password;
    QByteArray expected;
};

// The text is read in pairs from its start, and a lone last character is dropped. A pair that does
// not parse gives a space, which is then XORed with the password: 0x20^0x61 = 0x41, which is 'A'.
// So "6\r\n1" splits into the pairs "6\r" and "\n1", giving two spaces.
const DecodeCase DecodeCases[] = {
    {"upper-case digits are read too", "4A4a", "", "JJ"},
    {"an odd last character is ignored", "61626", "", "ab"},
    {"a single character gives nothing", "6", "", ""},
    {"a pair that is no number is a space", "zz", "", " "},
    {"half a number is no number either", "6g", "", " "},
    {"the space takes the password too", "zz", "a", "A"},
    {"a line break is taken into pairs as it stands", "6\r\n1", "", "  "},
    {"pairs count from the start of the selection", "7g61", "", " a"},
    {"a sign is no digit", "+1", "", " "},
};

class XorFromHex : public testing::TestWithParam<DecodeCase> {};

TEST_P(XorFromHex, GivesTheExpectedBytes)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(XorCipher::fromHex(c.hex, c.password), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, XorFromHex, testing::ValuesIn(DecodeCases));

// The input is 260 bytes, so the 300-byte password is longer than the text. The input also holds
// bytes 10 and 13, which withNumber would keep as they are.
TEST(XorWithPasswordRoundTrip, RestoresAnyBytesWithAnyPassword)
{
    const QByteArray all = allBytes() + "\r\n\r\n";
    for (const QByteArray &password :
         {QByteArray(), QByteArray("x"), cp(QStringLiteral("Hasło€")), QByteArray(300, '\xff')}) {
        const QByteArray hex = XorCipher::toHex(all, password);
        // Two digits per byte fixes the length exactly, and digits are never line-break
        // characters.
        EXPECT_EQ(hex.size(), 2 * all.size());
        EXPECT_FALSE(hex.contains('\r') || hex.contains('\n'));
        EXPECT_EQ(XorCipher::fromHex(hex, password), all);
    }
}

} // namespace
