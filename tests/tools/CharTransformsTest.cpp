// ROT13, case and reversal on the single-byte form.
#include "ByteText.h"

#include "tools/CharTransforms.h"

#include <gtest/gtest.h>

namespace {

using Transform = QByteArray (*)(QByteArrayView);

// name only describes the row, because the instantiation below names tests by index.
struct Case {
    const char *name;
    Transform transform;
    QString input;
    QString expected;
};

// Every lower-case letter of Windows-1250 next to its capital.
const QString LowerLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzšśťžźłąşľżŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ");
// The strings pair up by position: the nth character of LowerLetters is the small form of the nth
// character of UpperLetters. The two rows that use them therefore check every mapping both ways.
const QString UpperLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZŠŚŤŽŹŁĄŞĽŻŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ");

// In the wrap row A→N, M→Z, N→A and Z→M. The punctuation row puts '@', '[', '`' and '{' next to
// the letters; these bytes lie just outside 'A'–'Z' and 'a'–'z' and must stay as they are.
const Case Cases[] = {
    {"rot13 moves only the ASCII letters", CharTransforms::rot13, QStringLiteral("Żółw 123 Abc"),
     QStringLiteral("Żółj 123 Nop")},
    {"rot13 wraps at both ends of the alphabet", CharTransforms::rot13,
     QStringLiteral("AMNZ amnz"), QStringLiteral("NZAM nzam")},
    {"rot13 keeps line breaks and punctuation", CharTransforms::rot13,
     QStringLiteral("a,\r\n[b]@`{"), QStringLiteral("n,\r\n[o]@`{")},
    {"upper case takes the Polish letters along", CharTransforms::toUpper,
     QStringLiteral("zażółć gęślą jaźń"), QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")},
    {"lower case takes the Polish letters along", CharTransforms::toLower,
     QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), QStringLiteral("zażółć gęślą jaźń")},
    {"upper case of every letter of the code page", CharTransforms::toUpper, LowerLetters,
     UpperLetters},
    {"lower case of every letter of the code page", CharTransforms::toLower, UpperLetters,
     LowerLetters},
    // ß and µ have capitals only outside the code page; × and ÷ have no case.
    {"upper case keeps bytes without a capital here", CharTransforms::toUpper,
     QStringLiteral("ß µ × ÷ 1 €\r\n"), QStringLiteral("ß µ × ÷ 1 €\r\n")},
    {"lower case keeps bytes without a small letter here", CharTransforms::toLower,
     QStringLiteral("× ÷ 1 € ˇ\r\n"), QStringLiteral("× ÷ 1 € ˇ\r\n")},
    {"reversal turns CR LF into LF CR", CharTransforms::reversed, QStringLiteral("ab\r\ncd"),
     QStringLiteral("dc\n\rba")},
    {"reversal of Polish letters", CharTransforms::reversed, QStringLiteral("Łódź"),
     QStringLiteral("źdóŁ")},
};

class CharTransformsTest : public testing::TestWithParam<Case> {};

TEST_P(CharTransformsTest, GivesTheExpectedText)
{
    const Case &c = GetParam();
    const QByteArray result = c.transform(cp(c.input));
    EXPECT_EQ(text(result), c.expected);
    // Each transform maps one byte to one byte, so the length never changes, not even when CR LF
    // is reversed.
    EXPECT_EQ(result.size(), cp(c.input).size());
}

INSTANTIATE_TEST_SUITE_P(Table, CharTransformsTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) {
                             // The row names contain spaces, which gtest does not accept in
                             // parameter names, so the index is used instead.
                             return std::to_string(info.index);
                         });

TEST(CharTransforms, OverAllBytesCaseAgreesAndRot13AndReversalUndoThemselves)
{
    // Holds each byte value once, in order, so the checks below cover the whole code page, control
    // bytes and bytes that are not letters included.
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // Upper then lower case gives back every byte that is not a capital itself...
    const QByteArray upperThenLower = CharTransforms::toLower(CharTransforms::toUpper(all));
    const QByteArray lower = CharTransforms::toLower(all);
    // Equal results mean toLower(toUpper(b)) equals toLower(b) for every byte. So upper case never
    // sends a byte to a capital whose small letter differs from the byte's own small form.
    EXPECT_EQ(upperThenLower, lower);
    // ... and ROT13 and reversal are their own inverses over all 256 bytes.
    EXPECT_EQ(CharTransforms::rot13(CharTransforms::rot13(all)), all);
    // Reversing twice restores the order. Together with the ROT13 check, both transforms applied
    // twice give back all 256 bytes.
    EXPECT_EQ(CharTransforms::reversed(CharTransforms::reversed(all)), all);
}

} // namespace
