/*
 * Checks how raw file bytes are classed and converted. readFileText decides whether a file is
 * binary and, if not, finds its code page and byte-order-mark length and yields UTF-8.
 * eightBitCodePage picks between the two 8-bit Polish pages, decodeToUtf8 and encodeFromUtf8
 * convert both ways, and SourceOffsets maps places in decoded UTF-8 back to file bytes. One Polish
 * sentence, held as UTF-8, Windows-1250, ISO 8859-2 and UTF-16 bytes, runs through every check, so
 * each encoding must give back exactly the same text.
 */
#include "findinfiles/FileCodePage.h"
#include "findinfiles/FileText.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// One sentence with every Polish letter whose bytes differ between the two
// 8-bit code pages (ą ś ź Ą Ś Ź), in each encoding a file may hold it.
const QString kSentence = QStringLiteral("Łódź: świeże jabłka, ząb i źrebię. ŚĄŹ");
// Both byte arrays are kSentence written in the named page; the file-kind table and the encoder
// test compare against them, so they must stay byte for byte equal to the sentence.
const QByteArray kWindows1250 = "\xA3""\xF3""d\x9F"": \x9C""wie\xBF""e jab\xB3""ka, z\xB9""b i \x9F""rebi\xEA"". \x8C""\xA5""\x8F""";
const QByteArray kIso88592 = "\xA3""\xF3""d\xBC"": \xB6""wie\xBF""e jab\xB3""ka, z\xB1""b i \xBC""rebi\xEA"". \xA6""\xA1""\xAC""";

// Writes each UTF-16 code unit as two bytes in the chosen order, after FE FF or FF FE when mark is
// set; a character outside the basic plane is already two QChar units, so it comes out as a
// surrogate pair.
QByteArray utf16(const QString &text, bool bigEndian, bool mark)
{
    QByteArray out;
    if (mark)
        out += bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar ch : text) {
        const char hi = char(ch.unicode() >> 8), lo = char(ch.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}

struct KindCase {
    const char *name;
    QByteArray bytes;
    FileCodePage codePage; // after the 8-bit choice
    // How many leading bytes the byte-order mark takes: 3 for UTF-8, 2 for UTF-16, 0 without one.
    int markBytes;
    bool binary;
};

class FileKindTable : public testing::TestWithParam<KindCase> {};

TEST_P(FileKindTable, isToldAsTheProgramOpensItAndTheEightBitPageByItsLetters)
{
    const KindCase &c = GetParam();
    const FileText text = readFileText(c.bytes);
    EXPECT_EQ(text.kind.binary, c.binary);
    // Binary files are only flagged; their code page, mark and text are not compared, so the code
    // pages given in the binary cases go unchecked.
    if (c.binary)
        return;
    EXPECT_EQ(text.kind.codePage, c.codePage) << codePageName(text.kind.codePage).toStdString();
    EXPECT_EQ(text.kind.markBytes, c.markBytes);
    // The decoded utf8 must equal the sentence in every encoding, so a mark never ends up in the
    // text.
    EXPECT_EQ(QString::fromUtf8(text.utf8), kSentence);
}

// The unmarked UTF-16 cases expect the byte order to be told from the bytes alone; the binary
// cases put a NUL near the start, one of them after valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Sentence, FileKindTable,
    testing::Values(
        KindCase{"windows1250", kWindows1250, FileCodePage::Windows1250, 0, false},
        KindCase{"iso88592", kIso88592, FileCodePage::Iso88592, 0, false},
        KindCase{"utf8", kSentence.toUtf8(), FileCodePage::Utf8, 0, false},
        KindCase{"utf8Mark", "\xEF\xBB\xBF" + kSentence.toUtf8(), FileCodePage::Utf8, 3, false},
        KindCase{"utf16leMark", utf16(kSentence, false, true), FileCodePage::Utf16Le, 2, false},
        KindCase{"utf16beMark", utf16(kSentence, true, true), FileCodePage::Utf16Be, 2, false},
        KindCase{"utf16leNoMark", utf16(kSentence, false, false), FileCodePage::Utf16Le, 0, false},
        KindCase{"utf16beNoMark", utf16(kSentence, true, false), FileCodePage::Utf16Be, 0, false},
        KindCase{"nulInFirstBlock", QByteArray("PK\x03\x04\x00\x00\x01\x02zip", 11),
                 FileCodePage::Windows1250, 0, true},
        KindCase{"nulInUtf8", QByteArray("\xC5\x82\x00\x01\x00\x00\x00", 7), FileCodePage::Utf8, 0, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EightBitCodePage, goesByTheSixLettersAndStaysWindows1250WithoutThem)
{
    struct Case {
        QByteArray bytes;
        FileCodePage expected;
    } cases[] = {
        {"plain ascii", FileCodePage::Windows1250},
        {"\xB3\xF3\xBF\xEA", FileCodePage::Windows1250}, // ł ó ż ę: the same bytes in both
        {"\xB1\xB6", FileCodePage::Iso88592},             // ą ś in ISO 8859-2
        {"\xB9\x9C", FileCodePage::Windows1250},          // ą ś in Windows-1250
        {"\xB9\xB1\xB1", FileCodePage::Iso88592},         // more of ISO's
    };
    // In the last case two bytes point to ISO and one to Windows-1250, so ISO wins two to one;
    // with none of the six letters the page stays Windows-1250.
    for (const Case &c : cases)
        EXPECT_EQ(eightBitCodePage(c.bytes), c.expected) << c.bytes.toHex().toStdString();
}

TEST(DecodeCharacter, strayBytesInUtf8AreReadAsWindows1250AndBrokenUtf16AsReplacement)
{
    // "ł" in UTF-8, then a Windows-1250 "ś" (0x9C) that starts no sequence.
    const QByteArray mixed("\xC5\x82\x9C");
    // The UTF-8 part decodes as usual and the byte that starts no sequence is read as
    // Windows-1250, giving "łś", while isValidUtf8 still reports the whole as invalid.
    EXPECT_EQ(QString::fromUtf8(decodeToUtf8(mixed, FileCodePage::Utf8)), QStringLiteral("łś"));
    EXPECT_FALSE(isValidUtf8(mixed));
    // A lone high surrogate and an odd last byte.
    const QByteArray broken("\x3D\xD8" "a\x00" "b", 5);
    // Read as little-endian units: the unpaired high surrogate becomes U+FFFD, "a" with its zero
    // byte decodes, and the single trailing byte is replaced as well.
    EXPECT_EQ(QString::fromUtf8(decodeToUtf8(broken, FileCodePage::Utf16Le)),
              QStringLiteral("\uFFFDa\uFFFD"));
}

TEST(EncodeFromUtf8, writesEachCodePageAndNamesWhatItCannotHold)
{
    QString missing;
    EXPECT_EQ(encodeFromUtf8(kSentence.toUtf8(), FileCodePage::Windows1250, &missing), kWindows1250);
    EXPECT_EQ(encodeFromUtf8(kSentence.toUtf8(), FileCodePage::Iso88592, &missing), kIso88592);
    EXPECT_EQ(encodeFromUtf8(kSentence.toUtf8(), FileCodePage::Utf16Be, &missing),
              utf16(kSentence, true, false));
    // The emoji enters UTF-16LE as a surrogate pair, two units after "a", six bytes in all.
    EXPECT_EQ(encodeFromUtf8(QStringLiteral("a😀").toUtf8(), FileCodePage::Utf16Le, &missing),
              QByteArray("a\x00\x3D\xD8\x00\xDE", 6));
    // "€" is in Windows-1250 but not in ISO 8859-2; "š" sits elsewhere in each.
    EXPECT_EQ(encodeFromUtf8(QStringLiteral("€").toUtf8(), FileCodePage::Windows1250, &missing), "\x80");
    // A failed encoding yields an empty result, tested as false, and missing names the character
    // that stopped it.
    EXPECT_FALSE(encodeFromUtf8(QStringLiteral("a€").toUtf8(), FileCodePage::Iso88592, &missing));
    EXPECT_EQ(missing, QStringLiteral("€"));
    EXPECT_EQ(encodeFromUtf8(QStringLiteral("š").toUtf8(), FileCodePage::Iso88592, &missing), "\xB9");
    // Only the first character the page lacks is named: "日", not "本".
    EXPECT_FALSE(encodeFromUtf8(QStringLiteral("x日本").toUtf8(), FileCodePage::Windows1250, &missing));
    EXPECT_EQ(missing, QStringLiteral("日"));
}

TEST(SourceOffsets, nameTheFileBytesOfPlacesInTheDecodedText)
{
    // "Łódź" is 4 characters: 4 bytes in 8-bit, 8 in UTF-16, 8 in UTF-8.
    const QByteArray decoded = kSentence.toUtf8();
    // afterWord is the UTF-8 byte length of "Łódź", 8, the place just after the word in decoded.
    const qsizetype afterWord = QByteArray("Łódź").size();
    SourceOffsets eightBit(kWindows1250, FileCodePage::Windows1250, false);
    // Each character is one byte in Windows-1250, so decoded byte 8 maps back to file byte 4, and
    // the end of decoded maps to the end of the file.
    EXPECT_EQ(eightBit.sourceOf(afterWord), 4);
    EXPECT_EQ(eightBit.sourceOf(decoded.size()), kWindows1250.size());
    const QByteArray wide = utf16(kSentence, false, false);
    SourceOffsets utf16le(wide, FileCodePage::Utf16Le, false);
    // In UTF-16LE each of the four characters takes two bytes, so the same place is byte 8 there.
    EXPECT_EQ(utf16le.sourceOf(afterWord), 8);
    EXPECT_EQ(utf16le.sourceOf(decoded.size()), wide.size());
}

} // namespace
