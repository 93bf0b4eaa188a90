// The one-click HTML commands as functions of the selection.
#include "html/QuickTags.h"

#include <gtest/gtest.h>

namespace {

// Where the caret lands, shown as "|" in the text.
QString withCaret(const Markup &m)
{
    // Puts a bar at the caret so one string shows both the text and where the caret lands; a caret
    // of 0 puts the bar first.
    return m.text.left(m.caret) + u'|' + m.text.mid(m.caret);
}

struct EmphasisCase {
    const char *name;
    QuickTags::Emphasis kind;
    QString selection;
    QString expected; // "|" marks the caret
};

// With nothing selected the caret sits between the two tags; otherwise it lands after the
// selection and before the closing tag, even when the selection spans lines.
const EmphasisCase EmphasisCases[] = {
    {"bold with nothing selected", QuickTags::Emphasis::Bold, {}, QStringLiteral("<b>|</b>")},
    {"italic with nothing selected", QuickTags::Emphasis::Italic, {}, QStringLiteral("<i>|</i>")},
    {"bold around a word", QuickTags::Emphasis::Bold, QStringLiteral("abc"),
     QStringLiteral("<b>abc|</b>")},
    {"the caret stays on the last line of a longer selection", QuickTags::Emphasis::Bold,
     QStringLiteral("ab\r\ncd"), QStringLiteral("<b>ab\r\ncd|</b>")},
    {"letters outside Windows-1250 stay", QuickTags::Emphasis::Italic,
     QStringLiteral("Привет 😀"), QStringLiteral("<i>Привет 😀|</i>")},
};

// The Cyrillic and emoji case checks that characters no one-byte code page can hold come back
// unchanged.
TEST(QuickTags, EmphasisWrapsTheSelectionAndLeavesTheCaretBeforeTheClosingTag)
{
    for (const EmphasisCase &c : EmphasisCases)
        EXPECT_EQ(withCaret(QuickTags::emphasis(c.kind, c.selection)), c.expected) << c.name;
}

// The first argument picks "<br />" over "<br>"; the second appends CR LF.
TEST(QuickTags, LineBreakFollowsTheXhtmlSetting)
{
    EXPECT_EQ(QuickTags::lineBreak(true, false), QStringLiteral("<br />"));
    EXPECT_EQ(QuickTags::lineBreak(false, false), QStringLiteral("<br>"));
    EXPECT_EQ(QuickTags::lineBreak(true, true), QStringLiteral("<br />\r\n"));
    EXPECT_EQ(QuickTags::lineBreak(false, true), QStringLiteral("<br>\r\n"));
}

struct SplitCase {
    const char *name;
    QString pattern;
    QStringList pieces;
};

// Every case here gets one empty piece after the last cut, so n bars give n+2 pieces: "<b>|</b>"
// gives three, "a|b|c" four.
const SplitCase SplitCases[] = {
    {"one mark", QStringLiteral("<b>|</b>"), {"<b>", "</b>", ""}},
    {"no mark: everything opens", QStringLiteral("<hr>"), {"<hr>", ""}},
    {"mark at the start", QStringLiteral("|</b>"), {"", "</b>", ""}},
    {"mark at the end", QStringLiteral("<b>|"), {"<b>", "", ""}},
    {"two marks: the third piece is not used", QStringLiteral("a|b|c"), {"a", "b", "c", ""}},
    {"empty pattern", QString(), {"", ""}},
};

TEST(QuickTags, PatternsAreCutAtEveryBarWithAnEmptyPieceAppended)
{
    for (const SplitCase &c : SplitCases)
        EXPECT_EQ(QuickTags::splitPattern(c.pattern), c.pieces) << c.name;
}

struct FastTagCase {
    const char *name;
    int tag;
    QString selection;
    QString expected; // "|" marks the caret
};

// Unlike emphasis, the selection goes at the bar and the caret stays before it, after the opening
// tag's bracket and outside the empty quotes.
const FastTagCase FastTagCases[] = {
    {"span class", 1, {}, QStringLiteral("<span class=\"\">|</span>")},
    {"div id: the caret after the bracket, not in the quotes", 2, {},
     QStringLiteral("<div id=\"\">|</div>")},
    {"strong around a word, the caret before the word", 3, QStringLiteral("abc"),
     QStringLiteral("<strong>|abc</strong>")},
    {"span style", 4, QStringLiteral("x"), QStringLiteral("<span style=\"\">|x</span>")},
    {"div style", 5, QStringLiteral("x"), QStringLiteral("<div style=\"\">|x</div>")},
    {"div class over lines", 6, QStringLiteral("a\r\nb"),
     QStringLiteral("<div class=\"\">|a\r\nb</div>")},
    {"Cyrillic comes back unchanged", 3, QStringLiteral("Жук ё"),
     QStringLiteral("<strong>|Жук ё</strong>")},
};

TEST(QuickTags, FastTagsPutTheSelectionAtTheBarAndTheCaretBeforeIt)
{
    for (const FastTagCase &c : FastTagCases) {
        const auto &tags = QuickTags::fastTags();
        // Entries are found by their tag field, not their position; ASSERT ends the test before a
        // missing entry's end iterator would be dereferenced.
        const auto it = std::find_if(tags.begin(), tags.end(),
                                     [&](const QuickTags::FastTag &t) { return t.tag == c.tag; });
        ASSERT_NE(it, tags.end()) << c.name;
        EXPECT_EQ(withCaret(QuickTags::fastTag(it->pattern, c.selection)), c.expected) << c.name;
    }
}

TEST(QuickTags, FastTagMenuShowsEveryTagOnceBetweenTwoSeparators)
{
    // The zeros are the two separators; each of tags 1 to 6 appears once, in the groups 1, 4 then
    // 2, 6, 5 then 3.
    const QList<int> expected = {1, 4, 0, 2, 6, 5, 0, 3};
    EXPECT_EQ(QuickTags::fastTagMenuOrder(), expected);
}

TEST(QuickTags, EntitiesStandInItemOrder)
{
    const QStringList &e = QuickTags::entities();
    // Item tags start at 1, so tag n is read from index n-1.
    ASSERT_EQ(e.size(), 22);
    const struct {
        int tag;
        const char *text;
    } rows[] = {{1, "&nbsp;"},  {2, "&frac12;"}, {3, "&frac14;"}, {4, "&frac34;"},  {5, "&quot;"},
                {6, "&amp;"},   {7, "&lt;"},     {8, "&gt;"},     {9, "&cent;"},    {10, "&copy;"},
                {11, "&reg;"},  {12, "&trade;"}, {13, "&sect;"},  {14, "&euro;"},   {15, "&laquo;"},
                {16, "&raquo;"}, {17, "&para;"}, {18, "&micro;"}, {19, "&deg;"},    {20, "&plusmn;"},
                {21, "&not;"},  {22, "&permil;"}};
    for (const auto &row : rows)
        EXPECT_EQ(e[row.tag - 1], QString::fromLatin1(row.text)) << row.tag;
}

TEST(QuickTags, MetaLineGoesBeforeTheSelectionWithTheCaretAfterIt)
{
    EXPECT_EQ(QuickTags::MetaIsoLine.size(), 72);
    EXPECT_EQ(QuickTags::MetaIsoLine,
              QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                             "charset=iso-8859-2\">"));
    // metaLine puts the line before the selection and the caret after the selection; with nothing
    // selected the caret lands right after the line.
    EXPECT_EQ(withCaret(QuickTags::metaLine(QStringLiteral("abc"))),
              QuickTags::MetaIsoLine + QStringLiteral("abc|"));
    EXPECT_EQ(withCaret(QuickTags::metaLine({})), QuickTags::MetaIsoLine + u'|');
    // Greek letters, which iso-8859-2 cannot hold, are kept as they are even though the line
    // declares that charset.
    EXPECT_EQ(QuickTags::metaLine(QStringLiteral("Ωμέγα")).text,
              QuickTags::MetaIsoLine + QStringLiteral("Ωμέγα"));
}

} // namespace
