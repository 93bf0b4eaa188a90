/*
 * Checks searching, replacing and the byte prefilter on files in every supported encoding.
 * FileSearcher turns a pattern and SearchOptions into hits per line, with columns in UTF-16 units;
 * TextMatcher with replaceInFile rewrites matches and gives the file back in its own code page,
 * mark and line breaks. RawPrefilter looks at undecoded bytes and must never answer No where the
 * searcher finds a match. findAnyByte is checked on its own at the end.
 */
#include "findinfiles/FileReplace.h"
#include "findinfiles/FileSearch.h"
#include "findinfiles/FileText.h"
#include "findinfiles/RawPrefilter.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Little-endian UTF-16, low byte first, with FF FE in front when mark is set.
QByteArray utf16le(const QString &text, bool mark)
{
    QByteArray out = mark ? QByteArray("\xFF\xFE") : QByteArray();
    for (const QChar ch : text)
        out.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    return out;
}

// These helpers take the encoder's result without a check and pass no missing-character pointer,
// so they are given only text the page can hold.
QByteArray windows1250(const QString &text)
{
    return *encodeFromUtf8(text.toUtf8(), FileCodePage::Windows1250, nullptr);
}

QByteArray iso88592(const QString &text)
{
    return *encodeFromUtf8(text.toUtf8(), FileCodePage::Iso88592, nullptr);
}

// Flags in the order the tables use: match case, whole word, expression.
SearchOptions options(bool matchCase, bool wholeWord, bool regex)
{
    SearchOptions o;
    o.matchCase = matchCase;
    o.wholeWord = wholeWord;
    o.regex = regex;
    return o;
}

// Three lines, the word on the second and third, with CR LF, LF or CR.
QString threeLines(const QString &breakText)
{
    return QStringLiteral("Pierwsza linia") + breakText + QStringLiteral("Jadę do Łodzi, do łódź-ki? Nie: ŁÓDŹ")
           + breakText + QStringLiteral("łódź łódźka łódź");
}

struct SearchCase {
    const char *name;
    QByteArray file;
    QString text;
    SearchOptions options;
    int count;
    // Lines count from 1, so 2 is the second line.
    int firstLine;
    int firstColumn; // UTF-16 units from the line's start
    int firstLength;
};

class SearchTable : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTable, findsWhatFindFindsInEachEncoding)
{
    const SearchCase &c = GetParam();
    const FileSearcher searcher(c.text, c.options);
    ASSERT_TRUE(searcher.isValid()) << searcher.errorText().toStdString();
    const FileHits hits = searcher.searchFile(c.file);
    EXPECT_EQ(hits.count, c.count);
    // With no matches only the count is checked.
    if (c.count == 0)
        return;
    ASSERT_FALSE(hits.lines.isEmpty());
    // Only the first hit line and its first match are compared; a match is a (column, length)
    // pair.
    EXPECT_EQ(hits.lines[0].line, c.firstLine);
    ASSERT_FALSE(hits.lines[0].matches.isEmpty());
    EXPECT_EQ(hits.lines[0].matches[0].first, c.firstColumn);
    EXPECT_EQ(hits.lines[0].matches[0].second, c.firstLength);
}

const QString kCrLf = threeLines(QStringLiteral("\r\n"));
const QString kLf = threeLines(QStringLiteral("\n"));
const QString kCr = threeLines(QStringLiteral("\r"));

// Counts follow threeLines: whole words drop "łódźka" (5 to 4), "ódź" never stands alone after
// "ł", "(\w+)dzi" matches only "Łodzi" from column 8 for 5 units, and patterns that would need to
// cross a break find nothing.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SearchTable,
    testing::Values(
        // Case folded: "łódź" finds "ŁÓDŹ" too; "łódź-ki" and "łódźka" hold it.
        SearchCase{"windows1250CrLf", windows1250(kCrLf), QStringLiteral("łódź"), options(false, false, false), 5, 2, 18, 4},
        SearchCase{"iso88592Lf", iso88592(kLf), QStringLiteral("łódź"), options(false, false, false), 5, 2, 18, 4},
        SearchCase{"utf8Cr", kCr.toUtf8(), QStringLiteral("łódź"), options(false, false, false), 5, 2, 18, 4},
        SearchCase{"utf16leMark", utf16le(kCrLf, true), QStringLiteral("łódź"), options(false, false, false), 5, 2, 18, 4},
        SearchCase{"utf8MarkUpperCase", "\xEF\xBB\xBF" + kLf.toUtf8(), QStringLiteral("ŁÓDŹ"), options(false, false, false), 5, 2, 18, 4},
        // Case kept.
        SearchCase{"matchCaseIso", iso88592(kCrLf), QStringLiteral("ŁÓDŹ"), options(true, false, false), 1, 2, 32, 4},
        SearchCase{"matchCaseUtf16", utf16le(kLf, true), QStringLiteral("łódź"), options(true, false, false), 4, 2, 18, 4},
        // Whole words: a Polish letter is a word character ("łódźka" holds none, "łódź-ki" does).
        SearchCase{"wholeWord1250", windows1250(kLf), QStringLiteral("łódź"), options(false, true, false), 4, 2, 18, 4},
        SearchCase{"wholeWordInside", iso88592(kLf), QStringLiteral("ódź"), options(false, true, false), 0, 0, 0, 0},
        // Expressions: \w knows Polish letters; no match spans a line break.
        SearchCase{"regexGroupIso", iso88592(kCrLf), QStringLiteral("(\\w+)dzi"), options(false, false, true), 1, 2, 8, 5},
        SearchCase{"regexNoBreakCrLf", windows1250(kCrLf), QStringLiteral("Nie: ŁÓDŹ\\s+łódź"), options(false, false, true), 0, 0, 0, 0},
        SearchCase{"regexNoBreakLf", kLf.toUtf8(), QStringLiteral("linia\\s*Jadę"), options(false, false, true), 0, 0, 0, 0},
        SearchCase{"plainNoBreak", kCr.toUtf8(), QStringLiteral("linia\rJadę"), options(false, false, false), 0, 0, 0, 0},
        // A binary file is not searched.
        SearchCase{"binary", QByteArray("\x00\x01łódź", 9), QStringLiteral("łódź"), options(false, false, false), 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileSearch, longLinesShowAStretchAroundTheirFirstMatchAndKeepTheRealColumn)
{
    // The match starts at column 1000 in a 2004-unit line, far past the start of any short shown
    // stretch.
    const QString line = QString(1000, u'x') + QStringLiteral("łódź") + QString(1000, u'y');
    const FileHits hits = FileSearcher(QStringLiteral("łódź"), {}).searchFile(windows1250(line));
    ASSERT_EQ(hits.lines.size(), 1);
    const LineHit &hit = hits.lines[0];
    EXPECT_EQ(hit.matches[0].first, 1000);
    // shownFrom is the column where the shown text starts, so the match's column minus shownFrom
    // finds it inside that text.
    EXPECT_LE(hit.text.size(), FileHits::kShownUnits);
    EXPECT_EQ(hit.text.mid(hit.matches[0].first - hit.shownFrom, 4), QStringLiteral("łódź"));
}

// The prefilter may let through a file without a match, never stop one with a match.
TEST(RawPrefilter, neverSaysNoToAFileTheMatcherFindsSomethingIn)
{
    // The sentence's Kelvin sign before "ot" and the emoji between letters test non-ASCII forms
    // against "kot" and "a😀b", with and without case.
    const QString texts[] = {QStringLiteral("łódź"), QStringLiteral("ŁÓDŹ"), QStringLiteral("Łódź"),
                             QStringLiteral("źrebię"), QStringLiteral("ząb i"), QStringLiteral("Kraków"),
                             QStringLiteral("kot"), QStringLiteral("a😀b")};
    const QString sentence = QStringLiteral("Łódź: świeże jabłka, ząb i źrebię. ŚĄŹ \u212Aot A😀B");
    const QByteArray files[] = {windows1250(QStringLiteral("Łódź: świeże jabłka, ząb i źrebię. KOT")),
                                iso88592(QStringLiteral("Łódź: świeże jabłka, ząb i źrebię. KOT")),
                                sentence.toUtf8(), utf16le(sentence, true), "\xEF\xBB\xBF" + sentence.toUtf8(),
                                utf16le(sentence, false),
                                // UTF-8 with a stray Windows-1250 "ź" that reads as one.
                                QByteArray("\xC5\x81\xC3\xB3""d\x9F i \xC5\xBC")};
    for (const bool matchCase : {false, true}) {
        for (const QString &text : texts) {
            const SearchOptions o = options(matchCase, false, false);
            const RawPrefilter prefilter(text, o);
            const FileSearcher searcher(text, o);
            for (const QByteArray &file : files) {
                // The prefilter is given the bytes after the mark and the page that detectFileKind
                // found.
                const FileKind kind = detectFileKind(file);
                const bool found = searcher.searchUtf8(readFileText(file).utf8, kind.codePage).count > 0;
                const auto answer = prefilter.look(file.sliced(kind.markBytes), kind.codePage);
                // Only one direction is required: a found match forbids No, while Maybe or
                // CannotTell for a file without a match is allowed.
                if (found) {
                    EXPECT_NE(answer, RawPrefilter::Answer::No)
                        << text.toStdString() << " case " << matchCase << " " << file.toHex().toStdString();
                }
                // "Kraków" is in none of the files, so here the prefilter must answer No or
                // CannotTell, never Maybe.
                if (text == QStringLiteral("Kraków")) {
                    EXPECT_NE(answer, RawPrefilter::Answer::Maybe);
                }
            }
        }
    }
}

// Bytes of the text's letters in Windows-1250 stand inside UTF-8 letters
// too (the B3 of "ó" is Windows-1250's "ł"): only bytes outside any
// sequence make a UTF-8 file need decoding.
TEST(RawPrefilter, saysNoToValidUtf8WhoseLettersHoldTheTextsEightBitBytes)
{
    const RawPrefilter prefilter(QStringLiteral("łódź"), options(false, false, false));
    const QByteArray text = QStringLiteral("Ósmy róg, źródło; góry — zażółć ŹRÓDŁO").toUtf8();
    // Every byte that could stand for the text's letters here sits inside a valid UTF-8 sequence,
    // so the file is known not to match.
    EXPECT_EQ(prefilter.look(text, FileCodePage::Utf8), RawPrefilter::Answer::No);
    // A single byte outside any sequence means the file would need decoding, and the prefilter
    // cannot tell from bytes alone.
    EXPECT_EQ(prefilter.look(text + "\xB3", FileCodePage::Utf8), RawPrefilter::Answer::CannotTell);
}

struct ReplaceCase {
    const char *name;
    QByteArray before;
    QString text;
    QString replacement;
    SearchOptions options;
    QByteArray after;
    int count;
};

class ReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTable, changesOnlyTheMatchedBytesInTheFilesOwnCodePage)
{
    const ReplaceCase &c = GetParam();
    const TextMatcher matcher(c.text, c.options);
    const FileReplacement result = replaceInFile(c.before, matcher, c.replacement);
    // On failure the character that could not be encoded is printed.
    ASSERT_TRUE(result.ok()) << result.unencodable.toStdString();
    EXPECT_EQ(result.count, c.count);
    // Bytes are compared as spaced hex, so a failure shows exactly which bytes differ.
    EXPECT_EQ(result.bytes.toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
}

const QString kBefore = QStringLiteral("Łódź: świeże jabłka\r\nz Łodzi do Łódź\r\n");
const QString kAfter = QStringLiteral("Kraków: świeże jabłka\r\nz Łodzi do Kraków\r\n");

// regexGroups keeps case and swaps the two groups with \2\1; the last two cases expect only the
// matched bytes rewritten, with the bytes around them left as they were.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReplaceTable,
    testing::Values(
        ReplaceCase{"windows1250", windows1250(kBefore), QStringLiteral("łódź"), QStringLiteral("Kraków"),
                    options(false, false, false), windows1250(kAfter), 2},
        ReplaceCase{"iso88592", iso88592(kBefore), QStringLiteral("łódź"), QStringLiteral("Kraków"),
                    options(false, false, false), iso88592(kAfter), 2},
        ReplaceCase{"utf8MarkAndLf", "\xEF\xBB\xBF" + QString(kBefore).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(),
                    QStringLiteral("łódź"), QStringLiteral("Kraków"), options(false, false, false),
                    "\xEF\xBB\xBF" + QString(kAfter).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8(), 2},
        ReplaceCase{"utf16leMark", utf16le(kBefore, true), QStringLiteral("łódź"), QStringLiteral("Kraków"),
                    options(false, false, false), utf16le(kAfter, true), 2},
        // Groups of an expression; "Łodzi" stays (the group wants "ódź").
        ReplaceCase{"regexGroups", windows1250(kBefore), QStringLiteral("(Ł)(ódź)"), QStringLiteral("\\2\\1"),
                    options(true, false, true),
                    windows1250(QStringLiteral("ódźŁ: świeże jabłka\r\nz Łodzi do ódźŁ\r\n")), 2},
        // Bytes Windows-1250 leaves undefined, and stray 8-bit letters in a
        // UTF-8 file, stay as they were beside a match.
        ReplaceCase{"undefinedBytesKept", QByteArray("\x81\x98 \xB3\xF3""d\x9F \x90"), QStringLiteral("łódź"),
                    QStringLiteral("x"), options(false, false, false), QByteArray("\x81\x98 x \x90"), 1},
        ReplaceCase{"strayBytesInUtf8Kept", QByteArray("\xC5\x82\xC3\xB3""d\xC5\xBA \x9C\xB9"),
                    QStringLiteral("łódź"), QStringLiteral("żółw"), options(false, false, false),
                    QByteArray("\xC5\xBC\xC3\xB3\xC5\x82w \x9C\xB9"), 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileReplace, aCharacterTheCodePageCannotHoldStopsTheFileAndIsNamed)
{
    // Default options; each file below holds one "łódź" on its last line.
    const TextMatcher matcher(QStringLiteral("łódź"), {});
    const struct {
        QByteArray file;
        QString replacement;
        QString missing;
    } cases[] = {
        {windows1250(QStringLiteral("a\r\nb łódź")), QStringLiteral("東京"), QStringLiteral("東")},
        {iso88592(QStringLiteral("a\nb\nłódź")), QStringLiteral("€uro"), QStringLiteral("€")},
    };
    for (const auto &c : cases) {
        const FileReplacement result = replaceInFile(c.file, matcher, c.replacement);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.unencodable, c.missing);
        // The line where the match stands, counted from 1: one more than the file's LF bytes,
        // since each match is on the last line (2 for the first case, 3 for the second).
        EXPECT_EQ(result.unencodableLine, c.file.count('\n') + 1);
        // A file that failed gives back no bytes at all.
        EXPECT_TRUE(result.bytes.isEmpty());
    }
    // UTF-8 and UTF-16 hold every character.
    EXPECT_TRUE(replaceInFile(utf16le(QStringLiteral("łódź"), true), matcher, QStringLiteral("東京")).ok());
}

} // namespace

namespace {

TEST(FindAnyByte, findsTheFirstWantedByteWhereverItStandsInABlockOrTheTail)
{
    const std::vector<unsigned char> wanted{0xB3, 0x82};
    // Places sit at both ends and on each side of offsets 16 and 32; 40 bytes leave 8 past the
    // last multiple of 16.
    for (const qsizetype place : {0, 1, 15, 16, 17, 31, 32, 39}) {
        QByteArray text(40, 'x');
        text[place] = char(0x82);
        // 0x82 is placed first and 0xB3 three bytes later, so the result must be the earliest
        // position, not the byte listed first in wanted.
        if (place + 3 < text.size())
            text[place + 3] = char(0xB3); // a later one does not count
        EXPECT_EQ(findAnyByte(reinterpret_cast<const unsigned char *>(text.constData()), text.size(), wanted), place);
    }
    const QByteArray none(40, 'x');
    // No wanted byte anywhere gives -1.
    EXPECT_EQ(findAnyByte(reinterpret_cast<const unsigned char *>(none.constData()), none.size(), wanted), -1);
}

} // namespace
