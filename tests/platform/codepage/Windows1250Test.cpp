#include "platform/codepage/Windows1250.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << "hex " << bytes.toHex(' ').toStdString(); }

namespace {

QByteArray readTestData(const char *name)
{
    const QString dir = qEnvironmentVariable("KALVERO_TEST_DATA", QStringLiteral(CODEPAGE_TEST_DATA));
    QFile file(dir + QStringLiteral("/data/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name << ": " << file.errorString().toStdString();
    return file.readAll();
}

QByteArray allBytes()
{
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    return bytes;
}

// The fixture holds every byte the code page defines, in order, and the same
// text converted by iconv, made in tests/platform/codepage/data with:
//   for i in $(seq 0 255); do case $i in 129|131|136|144|152) ;; *) printf "\\$(printf %03o $i)";; esac; done > cp1250-defined.bin && iconv -f CP1250 -t UTF-8 cp1250-defined.bin > cp1250-defined.utf8
TEST(Windows1250, DecodeAgreesWithIconvForEveryDefinedByte)
{
    const QByteArray bytes = readTestData("cp1250-defined.bin");
    const QString expected = QString::fromUtf8(readTestData("cp1250-defined.utf8"));
    ASSERT_EQ(bytes.size(), 251);
    ASSERT_EQ(expected.size(), 251);

    EXPECT_EQ(Windows1250::decode(bytes), expected);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(Windows1250::toUnicode(static_cast<unsigned char>(bytes[i])), expected[i].unicode())
            << "byte 0x" << std::hex << int(static_cast<unsigned char>(bytes[i]));
    }
    EXPECT_EQ(Windows1250::encode(expected), bytes);
}

TEST(Windows1250, UndefinedBytesStandForControlCharactersOfTheSameValue)
{
    for (unsigned char byte : {0x81, 0x83, 0x88, 0x90, 0x98}) {
        SCOPED_TRACE(int(byte));
        EXPECT_EQ(Windows1250::toUnicode(byte), char16_t(byte));
        EXPECT_EQ(Windows1250::fromUnicode(char16_t(byte)), int(byte));
    }
}

TEST(Windows1250, EveryByteSurvivesARoundTrip)
{
    const QByteArray bytes = allBytes();
    const QString text = Windows1250::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Windows1250::encode(text), bytes);
}

// Over the whole BMP: exactly 256 characters have a byte, and each of them is
// the character that byte decodes to.
TEST(Windows1250, EncodeIsTheInverseOfDecode)
{
    int mapped = 0;
    for (int unit = 0; unit < 0x10000; ++unit) {
        const char16_t ch = char16_t(unit);
        const int byte = Windows1250::fromUnicode(ch);
        if (byte < 0)
            continue;
        ++mapped;
        ASSERT_LT(byte, 256);
        EXPECT_EQ(Windows1250::toUnicode(static_cast<unsigned char>(byte)), ch) << "U+" << std::hex << unit;
    }
    EXPECT_EQ(mapped, 256);
}

struct LetterCase {
    char16_t letter;
    unsigned char byte;
};

TEST(Windows1250, PolishLettersAndOtherCharactersOfTheCodePage)
{
    const LetterCase cases[] = {
        {u'ą', 0xB9}, {u'ć', 0xE6}, {u'ę', 0xEA}, {u'ł', 0xB3}, {u'ń', 0xF1}, {u'ó', 0xF3},
        {u'ś', 0x9C}, {u'ź', 0x9F}, {u'ż', 0xBF}, {u'Ą', 0xA5}, {u'Ć', 0xC6}, {u'Ę', 0xCA},
        {u'Ł', 0xA3}, {u'Ń', 0xD1}, {u'Ó', 0xD3}, {u'Ś', 0x8C}, {u'Ź', 0x8F}, {u'Ż', 0xAF},
        {u'€', 0x80}, {u'ä', 0xE4}, {u'„', 0x84}, {u'”', 0x94}, {u'–', 0x96}, {u'™', 0x99},
        {u'ˇ', 0xA1}, {u'±', 0xB1}, {u'\u00A0', 0xA0}, {u'˙', 0xFF},
    };
    for (const LetterCase &c : cases) {
        SCOPED_TRACE(QString(QChar(c.letter)).toStdString());
        EXPECT_EQ(Windows1250::toUnicode(c.byte), c.letter);
        EXPECT_EQ(Windows1250::fromUnicode(c.letter), int(c.byte));
        EXPECT_EQ(Windows1250::encode(QString(QChar(c.letter))), QByteArray(1, char(c.byte)));
    }
}

struct EncodeCase {
    QString text;
    QByteArray bytes;
};

TEST(Windows1250, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const EncodeCase cases[] = {
        {QStringLiteral(u"ñ"), "?"},
        {QStringLiteral(u"中文"), "??"},
        {QStringLiteral(u"😀"), "?"},                 // one character, two code units
        {QStringLiteral(u"a😀b😀"), "a?b?"},
        {QStringLiteral(u"\u0080"), "?"},             // a control character, not the euro sign
        {QString(QChar(0xD83D)) + u'x', "?x"},       // a high surrogate with nothing to pair with
        {QString(QChar(0xD83D)), "?"},
        {QString(QChar(0xDE00)) + u'x', "?x"},       // a lone low surrogate
        {QStringLiteral(u"Zażółć ñ gęślą €"), "Za\xBF\xF3\xB3\xE6 ? g\xEA\x9Cl\xB9 \x80"},
        {QString(), QByteArray()},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Windows1250::encode(c.text), c.bytes);
    }
    EXPECT_EQ(Windows1250::fromUnicode(u'ñ'), -1);
    EXPECT_EQ(Windows1250::fromUnicode(u'中'), -1);
}

} // namespace
