// The small rules around the search: histories, where the replace question
// stands, enclosing, and the series' grid.
#include "search/ConfirmPlacement.h"
#include "search/Enclose.h"
#include "search/ListGrid.h"
#include "search/SearchHistory.h"

#include <gtest/gtest.h>

namespace {

// Builds a QStringList from UTF-8 literals so that expected lists holding Polish letters compare
// equal to the QString results.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l << QString::fromUtf8(i);
    return l;
}

// A text not yet in the history goes first, and the older entries keep their order behind it.
TEST(SearchHistory, NewTextGoesOnTop)
{
    EXPECT_EQ(SearchHistory::withText(list({"b", "c"}), "a"), list({"a", "b", "c"}));
}

// The history holds no duplicates: "a" at index 1 moves to index 0, and "b" and "c" close up
// behind it in their old order.
TEST(SearchHistory, KnownTextMovesUpInsteadOfTwice)
{
    EXPECT_EQ(SearchHistory::withText(list({"b", "a", "c"}), "a"), list({"a", "b", "c"}));
}

TEST(SearchHistory, EmptyTextLeavesTheList)
{
    EXPECT_EQ(SearchHistory::withText(list({"b", "c"}), ""), list({"b", "c"}));
}

// Ten entries "0".."9" plus "x" make eleven, and the list is cut back to ten: the oldest entry "9"
// drops, so "8" is last.
TEST(SearchHistory, KeepsTenEntries)
{
    QStringList h;
    for (int i = 0; i < 10; ++i)
        h << QString::number(i);
    const QStringList after = SearchHistory::withText(h, "x");
    ASSERT_EQ(after.size(), 10);
    EXPECT_EQ(after.first(), "x");
    EXPECT_EQ(after.last(), "8");
}

// Duplicates are checked with case: "kot" goes on top and "Kot" stays.
TEST(SearchHistory, CaseMatters)
{
    EXPECT_EQ(SearchHistory::withText(list({"Kot"}), "kot"), list({"kot", "Kot"}));
}

// One placement row: the occurrence point, the client rectangle, the box size and the top-left
// corner the box is expected to get.
struct PlaceCase {
    const char *name;
    QPoint occurrence;
    QRect client;
    QSize box;
    QPoint expected;
};

class Placement : public testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, StandsBesideTheOccurrence)
{
    const PlaceCase &c = GetParam();
    // The expected corners follow from the fixed 16. Below the occurrence the top is y + 16 + 4
    // (200 → 220). Above it the box ends 4 above y (490 − 4 − 98 = 388). The box goes above once y
    // + 16 passes two thirds of the client, which is 500: 484 + 16 = 500 stays below, while 490 +
    // 16 = 506 goes above.
    EXPECT_EQ(confirmBoxPlace(c.occurrence, 16, c.client, c.box), c.expected) << c.name;
}

// Horizontal cases: 700 − 345 = 355 ends the box at the right edge. A box wider than a 300-wide
// client is centred with integer halving, 100 + (300 − 345) / 2 = 78. An equal width gives 100.
const PlaceCase placeCases[] = {
    // client 100..700 x 100..700; two thirds down is y 500
    {"below in the upper part", {200, 200}, {100, 100, 600, 600}, {345, 98}, {200, 220}},
    {"above in the lower part", {200, 490}, {100, 100, 600, 600}, {345, 98}, {200, 388}},
    {"bottom exactly at two thirds stays below", {200, 484}, {100, 100, 600, 600}, {345, 98}, {200, 504}},
    {"moved left to end at the right edge", {500, 200}, {100, 100, 600, 600}, {345, 98}, {355, 220}},
    {"centred when wider than the window", {150, 150}, {100, 100, 300, 600}, {345, 98}, {78, 170}},
    {"as wide as the window: centred", {150, 150}, {100, 100, 345, 600}, {345, 98}, {100, 170}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Placement, testing::ValuesIn(placeCases));

// A quick choice and the two texts it should put into the before and after edits.
struct QuickCase {
    const char *choice;
    const char *before;
    const char *after;
};

class QuickChoice : public testing::TestWithParam<QuickCase> {};

// A two-character choice splits into its halves. A single quote or double quote goes on both
// sides, and an empty choice leaves both edits empty.
TEST_P(QuickChoice, FillsBothEdits)
{
    const QuickCase &c = GetParam();
    const Enclosure e = Enclose::fromQuickChoice(QString::fromUtf8(c.choice));
    EXPECT_EQ(e.before, QString::fromUtf8(c.before)) << c.choice;
    EXPECT_EQ(e.after, QString::fromUtf8(c.after)) << c.choice;
}

const QuickCase quickCases[] = {
    {"", "", ""}, {"'", "'", "'"}, {"\"", "\"", "\""}, {"()", "(", ")"},
    {"[]", "[", "]"}, {"{}", "{", "}"}, {"<>", "<", ">"},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuickChoice, testing::ValuesIn(quickCases));

// With ownLines set, CR LF goes between each side and the text. The braced Enclosure lists before,
// after and ownLines in that order.
TEST(Enclose, PutsTheTextsAround)
{
    EXPECT_EQ(Enclose::apply("x", Enclose::fromQuickChoice("()")), "(x)");
    Enclosure lines = Enclose::fromQuickChoice("()");
    lines.ownLines = true;
    EXPECT_EQ(Enclose::apply("x", lines), "(\r\nx\r\n)");
    EXPECT_EQ(Enclose::apply("ż", {"<b>", "</b>", false}), "<b>ż</b>");
}

using Rows = ListGrid::Rows;

// A fresh grid is the caption row plus one empty pair, so the user always has a row to type in.
TEST(ListGrid, FreshGridHasHeaderAndOneEmptyPair)
{
    const Rows rows = ListGrid::fresh();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], list({"Każde wystąpienie", "Zamień na"}));
    EXPECT_EQ(rows[1], list({"", ""}));
}

// The first pair fills the empty row instead of adding one. After that, even an empty pair is
// appended, because row 1 already holds "a".
TEST(ListGrid, FirstAddFillsTheEmptyRowThenRowsAreAdded)
{
    Rows rows = ListGrid::fresh();
    ListGrid::add(rows, "a", "b");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], list({"a", "b"}));
    ListGrid::add(rows, "", "");
    ASSERT_EQ(rows.size(), 3);
    // A single row whose find cell is empty takes the pair even with a replacement in it.
    Rows one{list({"h1", "h2"}), list({"", "z"})};
    // Only the find cell decides whether the single row counts as empty: the "z" in the replace
    // cell is overwritten.
    ListGrid::add(one, "c", "d");
    EXPECT_EQ(one, (Rows{list({"h1", "h2"}), list({"c", "d"})}));
}

// Removing a row shifts the rows below it up. Removing the last data row leaves an empty pair,
// never the caption row alone.
TEST(ListGrid, RemoveMovesRowsUp)
{
    Rows rows{list({"h", "h"}), list({"a", "1"}), list({"b", "2"}), list({"c", "3"})};
    ListGrid::remove(rows, 1);
    EXPECT_EQ(rows, (Rows{list({"h", "h"}), list({"b", "2"}), list({"c", "3"})}));
    ListGrid::remove(rows, 2);
    EXPECT_EQ(rows, (Rows{list({"h", "h"}), list({"b", "2"})}));
    ListGrid::remove(rows, 1);
    EXPECT_EQ(rows, (Rows{list({"h", "h"}), list({"", ""})}));
}

TEST(ListGrid, LoadedLinesFillShortRows)
{
    // Each row is padded with empty cells to the widest row, here three. No lines gives two empty
    // rows, and a caption row alone gets an empty pair under it.
    const Rows rows = ListGrid::fromFile({list({"x"}), list({"a", "b", "c"})});
    EXPECT_EQ(rows, (Rows{list({"x", "", ""}), list({"a", "b", "c"})}));
    EXPECT_EQ(ListGrid::fromFile({}), (Rows{list({"", ""}), list({"", ""})}));
    EXPECT_EQ(ListGrid::fromFile({list({"h", "h"})}), (Rows{list({"h", "h"}), list({"", ""})}));
}

// Row 0 is the caption row, so only the rows after it become find/replace pairs.
TEST(ListGrid, PairsSkipTheHeader)
{
    const Rows rows{list({"abc", "xyz"}), list({"a", "b"})};
    const auto pairs = ListGrid::pairs(rows);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].first, "a");
    EXPECT_EQ(pairs[0].second, "b");
}

} // namespace
