// Replace all in one pass: the new text of the part between the first and
// the last match, for plain texts and expressions, both directions.
#include "search/ReplaceAll.h"

#include <gtest/gtest.h>

namespace {

// expected is the whole text after splicing in the result. count is the number of replacements
// made.
struct Case {
    const char *name;
    const char *text;
    const char *search;
    const char *replacement;
    bool regex;
    bool backwards;
    const char *expected; // the whole text after the replacement
    int count;
};

class ReplaceAll : public testing::TestWithParam<Case> {};

TEST_P(ReplaceAll, BuildsTheNewText)
{
    const Case &c = GetParam();
    SearchOptions o;
    o.regex = c.regex;
    o.backwards = c.backwards;
    const TextMatcher matcher(QString::fromUtf8(c.search), o);
    const QByteArray text(c.text);
    // The result holds only the new text of r.start..r.end, the span from the first match to the
    // last. The test splices it back to compare whole texts.
    const ReplaceAllResult r = replaceAll(matcher, text, 0, text.size(),
                                          QString::fromUtf8(c.replacement), c.backwards);
    EXPECT_EQ(r.count, c.count) << c.name;
    QByteArray result = text;
    // With no match, r.start and r.end carry nothing to splice, so the text stays as it was.
    if (r.count > 0)
        result.replace(r.start, r.end - r.start, r.text);
    EXPECT_EQ(result.toStdString(), std::string(c.expected)) << c.name;
}

// Matches do not overlap. Forwards, "aa" takes bytes 0..1 of "aaa", leaving one "a" ("ba");
// backwards it takes 1..2 ("ab"). In "axb", x* matches empty at 0, "x" at 1..2 and empty at 3, but
// not empty right after the "x": 3 replacements, "-a-b-". \s never matches a line's CR LF, so
// lines are never joined.
const Case cases[] = {
    {"plain", "a kot b kot c", "kot", "pies", false, false, "a pies b pies c", 2},
    {"case folded", "Kot KOT kot", "kot", "x", false, false, "x x x", 3},
    {"polish", "łódź ŁÓDŹ", "Łódź", "Kraków", false, false, "Kraków Kraków", 2},
    {"nothing", "abc", "x", "y", false, false, "abc", 0},
    {"shorter and longer", "aXbXc", "X", "", false, false, "abc", 2},
    {"overlapping forwards", "aaa", "aa", "b", false, false, "ba", 1},
    {"overlapping backwards", "aaa", "aa", "b", false, true, "ab", 1},
    {"across lines", "kot\r\nkot\r\n", "kot", "ż", false, false, "ż\r\nż\r\n", 2},
    {"regex groups", "2008-12 2009-01", "(\\d+)-(\\d+)", "$2/$1", true, false, "12/2008 01/2009", 2},
    {"regex line starts", "a\r\nb\r\nc", "^", "> ", true, false, "> a\r\n> b\r\n> c", 3},
    {"regex line ends", "a\r\nb", "$", ";", true, false, "a;\r\nb;", 2},
    {"regex empty after a match", "axb", "x*", "-", true, false, "-a-b-", 3},
    {"regex backwards", "a1 a2", "a(\\d)", "<$1>", true, true, "<1> <2>", 2},
    {"regex never joins lines", "a\r\nb", "\\s", "_", true, false, "a\r\nb", 0},
    {"replacing by itself", "kot kot", "kot", "kot", false, false, "kot kot", 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAll, testing::ValuesIn(cases));

TEST(ReplaceAllRange, StaysInsideTheRange)
{
    const QByteArray text("kot kot kot kot");
    const TextMatcher matcher(QStringLiteral("kot"), {});
    // Only matches wholly inside 2..11 count. The "kot" at 0 starts before it and the one at 12
    // lies past it, so 4..7 and 8..11 remain. The returned span 4..11 keeps the space between them
    // as "X X".
    const ReplaceAllResult r = replaceAll(matcher, text, 2, 11, QStringLiteral("X"), false);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.start, 4);
    EXPECT_EQ(r.end, 11);
    EXPECT_EQ(r.text, QByteArray("X X"));
}

TEST(ReplaceAllRange, ProgressMayStopIt)
{
    QByteArray text;
    for (int i = 0; i < 300000; ++i)
        text += "kot i pies\r\n";
    const TextMatcher matcher(QStringLiteral("kot"), {});
    int reports = 0;
    // Each report gets a percent in 0..100. Returning false stops the run: the second report makes
    // ++reports equal 2 and returns false, so there are exactly two reports.
    const ReplaceAllResult r = replaceAll(matcher, text, 0, text.size(), QStringLiteral("x"), false,
                                          [&](int percent) {
                                              EXPECT_GE(percent, 0);
                                              EXPECT_LE(percent, 100);
                                              return ++reports < 2;
                                          });
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(reports, 2);
}

TEST(ReplaceAllRange, ManyOccurrencesInOnePass)
{
    QByteArray text;
    for (int i = 0; i < 84000; ++i)
        text += "słowo kot, a potem jeszcze coś\r\n";
    // matchCase is set, so the "kot" inside no other word is the only match per line, giving
    // exactly 84000.
    const TextMatcher matcher(QStringLiteral("kot"), [] { SearchOptions o; o.matchCase = true; return o; }());
    const ReplaceAllResult r = replaceAll(matcher, text, 0, text.size(), QStringLiteral("pies"), false);
    EXPECT_EQ(r.count, 84000);
    QByteArray result = text;
    result.replace(r.start, r.end - r.start, r.text);
    EXPECT_EQ(result.count("pies"), 84000);
    EXPECT_EQ(result.count("kot"), 0);

    // Made a piece at a time, from cut to cut, the change gives the same text.
    ASSERT_GT(r.cuts.size(), 0);
    QByteArray pieces = text;
    // Replays the result from cut to cut. Each cut pairs an offset in the old text with one in
    // r.text, and shift tracks how far earlier pieces moved later offsets.
    qsizetype oldFrom = r.start, newFrom = 0, shift = 0;
    auto cuts = r.cuts;
    // The final pair covers the stretch after the last cut, up to r.end and the end of r.text.
    cuts.append({r.end, r.text.size()});
    for (const auto &[oldTo, newTo] : cuts) {
        ASSERT_GE(oldTo, oldFrom);
        ASSERT_GE(newTo, newFrom);
        // Each "kot"→"pies" grows the text by one byte, so after n replacements an old offset lies
        // shift = n bytes further on in pieces.
        pieces.replace(oldFrom + shift, oldTo - oldFrom, r.text.mid(newFrom, newTo - newFrom));
        shift += (newTo - newFrom) - (oldTo - oldFrom);
        oldFrom = oldTo;
        newFrom = newTo;
    }
    EXPECT_EQ(pieces, result);
}

} // namespace
