// Every tool family through the single-byte form: characters outside
// Windows-1250 come back as "?" (one per character, even beyond U+FFFF),
// "€" survives.
#include "ByteText.h"

#include "tools/AmountInWords.h"
#include "tools/CharTransforms.h"
#include "tools/Morse.h"
#include "tools/Radix.h"
#include "tools/RomanNumerals.h"
#include "tools/SingleByteForm.h"
#include "tools/XorCipher.h"

#include <gtest/gtest.h>

namespace {

// α is Greek, 😀 lies beyond U+FFFF: neither has a byte in Windows-1250.
const QString Outside = QStringLiteral("α😀");

// An empty expected means apply gives no text, as happens when the transform fails.
struct Case {
    const char *family;
    SingleByteForm::Transform transform;
    QString input;
    std::optional<QString> expected;
};

// Wraps a transform that cannot fail in the optional-returning form that apply takes.
template <typename Function>
SingleByteForm::Transform always(Function function)
{
    return [function](const QByteArray &s) { return std::optional<QByteArray>(function(s)); };
}

SingleByteForm::Transform radix(int from, int to)
{
    // Any status but Converted becomes nullopt, which the radix rows expect to reach the caller.
    return [from, to](const QByteArray &s) -> std::optional<QByteArray> {
        const Radix::Conversion c = Radix::convert(s, from, to);
        if (c.status != Radix::Conversion::Converted)
            return std::nullopt;
        return c.text;
    };
}

const Case Cases[] = {
    {"ROT13", always(CharTransforms::rot13), QStringLiteral("€ a ") + Outside,
     QStringLiteral("€ n ??")},
    {"upper case", always(CharTransforms::toUpper), QStringLiteral("€ą") + Outside,
     QStringLiteral("€Ą??")},
    {"lower case", always(CharTransforms::toLower), QStringLiteral("€ĄΑ"), QStringLiteral("€ą?")},
    {"reversal", always(CharTransforms::reversed), QStringLiteral("€x") + Outside,
     QStringLiteral("??x€")},
    {"XOR with a number", always([](const QByteArray &s) { return XorCipher::withNumber(s, 512); }),
     QStringLiteral("€") + Outside, QStringLiteral("€??")},
    {"XOR with a password, encoding",
     always([](const QByteArray &s) { return XorCipher::toHex(s, QByteArray()); }),
     QStringLiteral("€") + Outside, QStringLiteral("803f3f")},
    {"XOR with a password, both ways",
     always([](const QByteArray &s) {
         // A key with non-ASCII characters, turned into bytes the same way as the text.
         const QByteArray password = cp(QStringLiteral("€ł"));
         return XorCipher::fromHex(XorCipher::toHex(s, password), password);
     }),
     QStringLiteral("€") + Outside, QStringLiteral("€??")},
    {"XOR with a password, decoding a euro key",
     always([](const QByteArray &s) { return XorCipher::fromHex(s, cp(QStringLiteral("€"))); }),
     QStringLiteral("00"), QStringLiteral("€")},
    {"Morse encoding drops them", always(Morse::encode), QStringLiteral("€s") + Outside,
     QStringLiteral(".../ ")},
    {"Morse decoding ends a code at them", always(Morse::decode), QStringLiteral(".-α-...€-.-."),
     QStringLiteral("ABC")},
    {"Roman numerals: no Roman letter",
     always([](const QByteArray &s) { return QByteArray::number(RomanNumerals::fromRoman(s)); }),
     QStringLiteral("Xα"), QStringLiteral("0")},
    {"radix: no digit", radix(16, 10), QStringLiteral("fα"), std::nullopt},
    {"radix: digits", radix(16, 10), QStringLiteral("ff"), QStringLiteral("255")},
    // Fourteen characters beyond U+FFFF are fourteen bytes, so the "1" is the
    // fifteenth and the "2" is not read.
    {"amount in words counts characters, not code units", always(AmountInWords::spell),
     QString(14 * 2, u' ').replace(QStringLiteral("  "), QStringLiteral("😀")) + QStringLiteral("12"),
     QStringLiteral("jeden")},
    {"amount in words past a euro sign", always(AmountInWords::spell), QStringLiteral("€5"),
     QStringLiteral("pięć")},
};

class SingleByteFormTest : public testing::TestWithParam<Case> {};

TEST_P(SingleByteFormTest, ConvertsThereAndBack)
{
    const Case &c = GetParam();
    // The input goes to its single-byte form, through the transform, and back to text.
    const std::optional<QString> result = SingleByteForm::apply(c.input, c.transform);
    // ASSERT ends the test on a mismatch, so the dereference below never meets an empty result.
    ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.family;
    if (result) {
        EXPECT_EQ(*result, *c.expected) << c.family;
    }
}

// Rows are named by their index; the family name appears in each failure message instead.
INSTANTIATE_TEST_SUITE_P(Table, SingleByteFormTest, testing::ValuesIn(Cases));

} // namespace
