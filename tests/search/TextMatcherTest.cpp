// Finding plain texts and regular expressions in UTF-8 text with CR LF line
// breaks: options, Polish letters, line breaks, directions and ranges.
#include "search/TextMatcher.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// One search case, run through run() and compared with its bracketed expectation.
struct FindCase {
    const char *name;
    const char *text;     // UTF-8, "|" marks where the search starts (from, or to backwards)
    const char *search;
    SearchOptions options;
    const char *expected; // the text with the match in [ ], or nullptr for none
};

// Turns flag words into SearchOptions. A word it does not know is ignored.
SearchOptions opts(std::initializer_list<const char *> flags)
{
    SearchOptions o;
    for (const char *f : flags) {
        const std::string s = f;
        if (s == "case") o.matchCase = true;
        if (s == "word") o.wholeWord = true;
        if (s == "back") o.backwards = true;
        if (s == "regex") o.regex = true;
    }
    return o;
}

// Runs the case: the text without its "|", the match shown in brackets.
std::string run(const FindCase &c)
{
    // Offsets are byte offsets into the UTF-8 text. Without a "|" the search covers the whole
    // text: forward from 0, or backwards from the end. A forward search looks in [at, size) and a
    // backward one in [0, at).
    QByteArray text(c.text);
    qsizetype at = text.indexOf('|');
    if (at < 0)
        at = c.options.backwards ? text.size() : 0;
    else
        text.remove(at, 1);
    const TextMatcher matcher(QString::fromUtf8(c.search), c.options);
    // An invalid matcher would make every case below fail for the wrong reason, so validity is
    // checked first.
    EXPECT_TRUE(matcher.isValid()) << c.name;
    const auto m = c.options.backwards ? matcher.findBackward(text, 0, at)
                                       : matcher.findForward(text, at, text.size());
    if (!m)
        return "none";
    QByteArray shown = text;
    // The ']' goes in before the '[', because inserting the '[' first would shift m->end one byte.
    shown.insert(m->end, ']');
    shown.insert(m->start, '[');
    return shown.toStdString();
}

class Find : public testing::TestWithParam<FindCase> {};

TEST_P(Find, FindsTheRightOccurrence)
{
    const FindCase &c = GetParam();
    EXPECT_EQ(run(c), c.expected ? std::string(c.expected) : std::string("none")) << c.name;
}

// Each case checks one rule: case folding that includes Polish letters, word edges where Polish
// letters and underscore count as letters, no match across CR LF or a lone LF, regex anchors per
// line, and empty regex matches skipped.
const FindCase findCases[] = {
    {"plain", "ala ma kota", "kot", {}, "ala ma [kot]a"},
    {"ignores case by default", "Ala ma KOTA", "kota", {}, "Ala ma [KOTA]"},
    {"match case", "Kot kot", "kot", opts({"case"}), "Kot [kot]"},
    {"match case finds nothing", "KOT", "kot", opts({"case"}), nullptr},
    {"polish upper finds lower", "miasto łódź", "ŁÓDŹ", {}, "miasto [łódź]"},
    {"polish lower finds upper", "ŻÓŁW", "żółw", {}, "[ŻÓŁW]"},
    {"polish with case", "Łódź łódź", "łódź", opts({"case"}), "Łódź [łódź]"},
    {"whole word skips a part", "kotek kot", "kot", opts({"word"}), "kotek [kot]"},
    {"whole word next to polish letter", "kotł kot", "kot", opts({"word"}), "kotł [kot]"},
    {"whole word after polish letter", "żkot kot", "kot", opts({"word"}), "żkot [kot]"},
    {"whole word at line edges", "x\r\nkot\r\ny", "kot", opts({"word"}), "x\r\n[kot]\r\ny"},
    {"whole word, underscore is a letter", "_kot kot_ kot", "kot", opts({"word", "case"}), "_kot kot_ [kot]"},
    {"from the caret", "kot k|ot kot", "kot", {}, "kot kot [kot]"},
    {"never across a line break", "ala\r\nma", "a\r\nm", {}, nullptr},
    {"empty text finds nothing", "abc", "", {}, nullptr},
    {"backwards finds the last", "kot kot kot", "kot", opts({"back"}), "kot kot [kot]"},
    {"backwards before the point", "kot kot| kot", "kot", opts({"back"}), "kot [kot] kot"},
    {"backwards, case folded", "ŁÓDŹ i łódź|", "Łódź", opts({"back"}), "ŁÓDŹ i [łódź]"},
    {"backwards whole word", "kot kotek|", "kot", opts({"back", "word"}), "[kot] kotek"},
    {"backwards match case", "abc ABC", "abc", opts({"back", "case"}), "[abc] ABC"},
    {"regex", "rok 2008 i 2009", "20\\d+", opts({"regex"}), "rok [2008] i 2009"},
    {"regex ignores case", "ALA", "a.a", opts({"regex"}), "[ALA]"},
    {"regex polish ignores case", "ŁÓDŹ", "łódź", opts({"regex"}), "[ŁÓDŹ]"},
    {"regex match case", "ALA ala", "a.a", opts({"regex", "case"}), "ALA [ala]"},
    {"regex word class knows polish", "źdźbło", "\\w+", opts({"regex"}), "[źdźbło]"},
    {"regex ignores whole word", "kotek", "kot", opts({"regex", "word"}), "[kot]ek"},
    {"regex never spans lines", "ab\r\ncd", "b\\s+c", opts({"regex"}), nullptr},
    {"regex dot stops at line end", "ab\r\ncd", "b.*", opts({"regex"}), "a[b]\r\ncd"},
    {"regex anchors at line starts", "xa\r\nab", "^a", opts({"regex"}), "xa\r\n[a]b"},
    {"regex dollar at line ends", "ab\r\nab", "b$", opts({"regex"}), "a[b]\r\nab"},
    {"regex from the middle of a line", "abab|ab", "ab", opts({"regex"}), "abab[ab]"},
    {"regex caret not at a start point", "ab|ab", "^ab", opts({"regex"}), nullptr},
    {"regex backwards last in line", "a1 a2\r\na3 a4|\r\na5", "a\\d", opts({"regex", "back"}), "a1 a2\r\na3 [a4]\r\na5"},
    {"regex backwards over lines", "a1 a2\r\nxx|", "a\\d", opts({"regex", "back"}), "a1 [a2]\r\nxx"},
    {"regex backwards stops at the point", "a1 a2| a3", "a\\d", opts({"regex", "back"}), "a1 [a2] a3"},
    {"regex after polish letters", "żółć kot", "k.t", opts({"regex"}), "żółć [kot]"},
    {"lone LF breaks a line too", "ab\ncd", "b\\s*c", opts({"regex"}), nullptr},
    {"regex empty match skipped in finding", "ab", "x*", opts({"regex"}), nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, Find, testing::ValuesIn(findCases));

// Starting at byte 1 skips the occurrence at 0, even though the search begins inside it; the next
// one spans bytes 4..7.
TEST(Find, FromCaretStartsThere)
{
    const QByteArray text("kot kot");
    const TextMatcher matcher(QStringLiteral("kot"), {});
    const auto m = matcher.findForward(text, 1, text.size());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 4);
    EXPECT_EQ(m->end, 7);
}

// In the range [1, 6) the first "abc" starts before 1 and the second ends at 7, past 6, so neither
// counts in either direction. Widening the end to 7 admits the second.
TEST(Find, MatchMustEndInsideTheRange)
{
    const QByteArray text("abc abc");
    for (const bool regex : {false, true}) {
        SearchOptions o;
        o.regex = regex;
        const TextMatcher matcher(QStringLiteral("abc"), o);
        EXPECT_FALSE(matcher.findForward(text, 1, 6)) << regex;
        EXPECT_FALSE(matcher.findBackward(text, 1, 6)) << regex;
        EXPECT_TRUE(matcher.findForward(text, 1, 7)) << regex;
    }
}

// The message comes from the regex engine unchanged. An invalid matcher finds nothing even where
// the text holds the pattern literally.
TEST(Find, BadExpressionGivesTheEnginesText)
{
    SearchOptions o;
    o.regex = true;
    const TextMatcher matcher(QStringLiteral("a(b"), o);
    EXPECT_FALSE(matcher.isValid());
    EXPECT_NE(matcher.errorText().indexOf(QStringLiteral("missing closing parenthesis")), -1)
        << matcher.errorText().toStdString();
    EXPECT_FALSE(matcher.findForward(QByteArray("a(b"), 0, 3));
}

// Nested quantifiers over 40 'a's with no 'b' or 'c' after them backtrack without end. Once the
// matcher gives up, the whole search returns nothing, although the next line's "ab" would match.
TEST(Find, CatastrophicExpressionGivesUpWithinItsLimit)
{
    SearchOptions o;
    o.regex = true;
    const TextMatcher matcher(QStringLiteral("(a+)+[bc]"), o);
    const QByteArray text = QByteArray(40, 'a') + "\r\nab";
    const auto m = matcher.findForward(text, 0, text.size());
    EXPECT_TRUE(matcher.gaveUp());
    EXPECT_FALSE(m);
}

// The callback is asked every kLinesBetweenChecks lines with the position reached. It returns true
// on its first call (size 1) and false on its second (size 2), so the search stops two thirds of
// the way in, before "x1".
TEST(Find, LongExpressionSearchCanBeStopped)
{
    QByteArray text;
    for (int i = 0; i < 3 * TextMatcher::kLinesBetweenChecks; ++i)
        text += "linia bez niczego\r\n";
    text += "x1\r\n";
    SearchOptions o;
    o.regex = true;
    TextMatcher matcher(QStringLiteral("x\\d"), o);
    QList<qsizetype> asked;
    matcher.setKeepGoing([&](qsizetype at) {
        asked << at;
        return asked.size() < 2;
    });
    EXPECT_FALSE(matcher.findForward(text, 0, text.size()));
    EXPECT_TRUE(matcher.stopped());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_LT(asked[0], asked[1]);
    // Not stopped, it finds the occurrence.
    TextMatcher free(QStringLiteral("x\\d"), o);
    int questions = 0;
    free.setKeepGoing([&](qsizetype) { return ++questions > 0; });
    EXPECT_TRUE(free.findForward(text, 0, text.size()));
    EXPECT_TRUE(free.findBackward(text, 0, text.size()));
    EXPECT_FALSE(free.stopped());
    EXPECT_GT(questions, 0);
}

// About a megabyte of text with Polish letters on every line. The one occurrence at the end is
// found both by case folding (lower to upper) and by an exact match.
TEST(Find, LongTextWithTheOccurrenceFarAway)
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "Zażółć gęślą jaźń, linia bez szukanego słowa.\r\n";
    text += "tu jest ŁÓDŹ\r\n";
    for (const bool matchCase : {false, true}) {
        SearchOptions o;
        o.matchCase = matchCase;
        const TextMatcher matcher(matchCase ? QStringLiteral("ŁÓDŹ") : QStringLiteral("łódź"), o);
        const auto m = matcher.findForward(text, 0, text.size());
        ASSERT_TRUE(m);
        EXPECT_EQ(text.mid(m->start, m->end - m->start), QByteArray("ŁÓDŹ"));
    }
}

// A regex, the text it is matched against from the start, a replacement template, and the expected
// filled-in result.
struct ReplacementCase {
    const char *name;
    const char *pattern;
    const char *text;
    const char *replacement;
    const char *expected;
};

class Replacement : public testing::TestWithParam<ReplacementCase> {};

// replacementFor fills the template from the groups of the match that findForward just returned.
TEST_P(Replacement, FillsInTheGroups)
{
    const ReplacementCase &c = GetParam();
    SearchOptions o;
    o.regex = true;
    const TextMatcher matcher(QString::fromUtf8(c.pattern), o);
    const QByteArray text(c.text);
    const auto m = matcher.findForward(text, 0, text.size());
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(matcher.replacementFor(*m, QString::fromUtf8(c.replacement)).toStdString(),
              std::string(c.expected)) << c.name;
}

const ReplacementCase replacementCases[] = {
    {"dollar groups", "(\\w+) (\\w+)", "ala kot", "$2 $1", "kot ala"},
    {"backslash groups", "(\\w+) (\\w+)", "ala kot", "\\2-\\1", "kot-ala"},
    {"whole match", "k.t", "kot", "[$0]", "[kot]"},
    {"braced and named", "(?<x>ł\\w)", "łó", "${x}${1}", "łółó"},
    {"literal dollar and backslash", "a", "a", "$$\\\\", "$\\"},
    {"missing group is empty", "(a)", "a", "$5|", "|"},
    {"two digits only when that group exists", "(a)", "a", "$10", "a0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Replacement, testing::ValuesIn(replacementCases));

// Without regex the replacement is returned literally as UTF-8, group markers included, whatever
// match is passed.
TEST(Replacement, PlainSearchTakesTheTextAsItStands)
{
    const TextMatcher matcher(QStringLiteral("a"), {});
    EXPECT_EQ(matcher.replacementFor({}, QStringLiteral("$1\\1ż")), QString("$1\\1ż").toUtf8());
}

} // namespace
