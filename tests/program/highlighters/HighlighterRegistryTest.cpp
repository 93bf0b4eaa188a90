// The highlighter list and what the program derives from it: the dialogs'
// filter string, the filter list and the highlighter of an extension.
#include "QtPrinting.h"
#include "StandInHighlighter.h"

#include "program/FileFilters.h"
#include "program/HighlighterRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Collects component names in list order and, on the way, checks each entry's languageName against
// its highlighter's, failing the calling test on a mismatch.
QStringList componentsOf(const HighlighterList &list)
{
    QStringList names;
    for (const HighlighterEntry &entry : list) {
        EXPECT_EQ(entry.languageName, entry.highlighter->languageName());
        names << entry.highlighter->componentName();
    }
    return names;
}

// Turns UTF-8 literals into a QStringList for the expected columns of the tables.
QStringList strings(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result << QString::fromUtf8(item);
    return result;
}

// The program's filters in programHighlighters() order, leaving out the highlighters whose filter
// is empty.
QStringList nonEmptyFilters()
{
    QStringList filters;
    for (const StandInRow &row : programHighlighters()) {
        if (*row.filter)
            filters << QString::fromUtf8(row.filter);
    }
    return filters;
}

// The ten highlighters of the program, handed over in an order of their own.
class ProgramList : public ::testing::Test {
protected:
    // For rows r0 to r9, reversing and rotating by four hands them over as r5, r4, r3, r2, r1, r0,
    // r9, r8, r7, r6, so only the sorting can give back the programHighlighters() order.
    void SetUp() override
    {
        std::vector<StandInRow> rows = programHighlighters();
        std::reverse(rows.begin(), rows.end());
        std::rotate(rows.begin(), rows.begin() + 4, rows.end());
        BuildHighlighterList(standIns.add(rows), list);
    }

    StandIns standIns;
    HighlighterList list;
};

// programHighlighters() lists the rows by language name, so its order is the sorted one expected
// here.
TEST_F(ProgramList, IsSortedByLanguageName)
{
    QStringList expected;
    for (const StandInRow &row : programHighlighters())
        expected << QString::fromUtf8(row.component);
    EXPECT_EQ(componentsOf(list), expected);
}

TEST_F(ProgramList, FiltersAreTheNineNonEmptyOnesInListOrder)
{
    EXPECT_EQ(HighlighterFilters(list), nonEmptyFilters());
}

// OpenFilter joins the nine filters and ends with the all-files pair; toNameFilters turns each
// description and mask pair into one entry, showing *.* as *, while FilterFromList leaves a "|"
// after its last filter.
TEST_F(ProgramList, OpenFilterHasTenEntriesEndingWithAllFiles)
{
    const QString filter = OpenFilter(list);
    EXPECT_EQ(filter, nonEmptyFilters().join(u'|') + QStringLiteral("|All files (*.*)|*.*"));
    const QStringList entries = FileFilters::toNameFilters(filter);
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.at(9), QStringLiteral("All files (*)"));
    EXPECT_EQ(entries.at(8), QStringLiteral("TeX Files (*.tex)"));
    EXPECT_TRUE(FilterFromList(list).endsWith(QStringLiteral("TeX Files (*.tex)|*.tex|")));
}

TEST_F(ProgramList, HighlighterForExt)
{
    // The cases show the rule: the extension is looked for, without regard to case, after the
    // first "|" of each filter; only its first occurrence there counts, and only when ";" or the
    // filter's end follows it; the first highlighter in list order that matches wins.
    const struct {
        const char *extension;
        const char *component; // empty: none
    } cases[] = {
        {".h", "hlCPP"},    // "*.h;" although "*.hpp" starts with it too
        {".hpp", "hlCPP"},  // its first occurrence in the description would be followed by ")"
        {".c", "hlCPP"},
        {".cpp", "hlCPP"},
        {".cp", ""},        // first found inside "*.cpp", followed by "p"
        {".inc", "hlPas"},  // Pascal comes before PHP in the list
        {".pas", "hlPas"},
        {".HTML", "hlHTML"},
        {".htm", "hlHTML"},
        {".Htm", "hlHTML"},
        {"", ""},
        {".php3", "hlPHP"},
        {".phtml", "hlPHP"},
        {".ph", ""},
        {".f", "hlFor"},
        {".F90", "hlFor"},
        {".f7", ""},
        {".css", "hlCSS"},
        {".java", "hlJava"},
        {".js", "hlJS"},
        {".j", ""},
        {".tex", "hlTeX"},
        {".txt", ""},
        {".", ""},          // found inside "*.c", followed by "c"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        const Highlighter *found = HighlighterForExt(list, QString::fromUtf8(c.extension));
        EXPECT_EQ(found ? found->componentName() : QString(), QString::fromUtf8(c.component));
    }
}

// Indices count from 1 in the filters list; hlGen has no filter and gets 10, one past the nine,
// the place of the all-files entry in OpenFilter.
TEST_F(ProgramList, FilterIndexOf)
{
    const QStringList filters = HighlighterFilters(list);
    const struct {
        const char *component;
        int index;
    } cases[] = {{"hlCPP", 1}, {"hlCSS", 2}, {"hlHTML", 4}, {"hlPas", 7}, {"hlPHP", 8}, {"hlTeX", 9}, {"hlGen", 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.component);
        // Found by component, since the sorted list order is not the order of the cases.
        const auto entry = std::find_if(list.begin(), list.end(), [&](const HighlighterEntry &e) {
            return e.highlighter->componentName() == QString::fromUtf8(c.component);
        });
        ASSERT_NE(entry, list.end());
        EXPECT_EQ(FilterIndexOf(filters, *entry->highlighter), c.index);
    }
}

TEST(BuildHighlighterList, Table)
{
    // Each case first builds the list from listed, then builds again from owner with the append
    // flag, so the second call shows what it keeps, drops and skips.
    const struct {
        const char *name;
        std::vector<StandInRow> listed; // already in the list
        std::vector<StandInRow> owner;
        bool append;
        QStringList expected; // components
    } cases[] = {
        {"sorted without regard to case",
         {},
         {{"c1", "beta", ""}, {"c2", "Alpha", ""}, {"c3", "gamma", ""}, {"c4", "Delta", ""}},
         false,
         strings({"c2", "c1", "c4", "c3"})},
        {"of two components with one language name the last one counts",
         {},
         {{"first", "HTML", ""}, {"second", "html", ""}},
         false,
         strings({"second"})},
        {"a fresh build drops what the list held",
         {{"old", "Zeta", ""}},
         {{"c1", "Alpha", ""}},
         false,
         strings({"c1"})},
        {"appending keeps the list and skips the names it holds",
         {{"old", "Beta", ""}},
         {{"c1", "beta", ""}, {"c2", "Alpha", ""}},
         true,
         strings({"c2", "old"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StandIns standIns;
        HighlighterList list;
        BuildHighlighterList(standIns.add(c.listed), list);
        // Language names compare without regard to case: with append, owner's beta is skipped
        // because the list holds Beta, and in one build the later of HTML and html replaces the
        // earlier.
        BuildHighlighterList(standIns.add(c.owner), list, c.append);
        EXPECT_EQ(componentsOf(list), c.expected);
    }
}

TEST(FilterFromList, Table)
{
    // FilterFromList puts one "|" after each non-empty filter unless it already ends with one;
    // OpenFilter is that string followed by the all-files pair, which stands alone when no filter
    // is set.
    const struct {
        const char *name;
        std::vector<StandInRow> owner; // language names give the order
        const char *filterFromList;
        const char *openFilter;
    } cases[] = {
        {"no highlighters", {}, "", "All files (*.*)|*.*"},
        {"only highlighters without a filter", {{"g", "General", ""}}, "", "All files (*.*)|*.*"},
        {"empty filters are skipped",
         {{"a", "A", "A|*.a"}, {"g", "G", ""}, {"b", "B", "B|*.b"}},
         "A|*.a|B|*.b|",
         "A|*.a|B|*.b|All files (*.*)|*.*"},
        {"a filter ending in \"|\" gets no second one",
         {{"a", "A", "A|*.a|"}, {"b", "B", "B|*.b"}},
         "A|*.a|B|*.b|",
         "A|*.a|B|*.b|All files (*.*)|*.*"},
        {"the list's order, not the owner's",
         {{"b", "B", "B|*.b"}, {"a", "a", "A|*.a"}},
         "A|*.a|B|*.b|",
         "A|*.a|B|*.b|All files (*.*)|*.*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StandIns standIns;
        HighlighterList list;
        // The list sorts language a before B, so A's filter comes first although the owner gave B
        // first.
        BuildHighlighterList(standIns.add(c.owner), list);
        EXPECT_EQ(FilterFromList(list), QString::fromUtf8(c.filterFromList));
        EXPECT_EQ(OpenFilter(list), QString::fromUtf8(c.openFilter));
    }
}

TEST(HighlighterForExt, FilterShapes)
{
    const struct {
        const char *name;
        std::vector<StandInRow> owner;
        const char *extension;
        const char *component;
    } cases[] = {
        {"a filter without \"|\" matches nothing",
         {{"a", "A", "Foo files *.foo"}, {"b", "B", "Foo|*.foo"}},
         ".foo",
         "b"},
        {"masks compare in lower case", {{"a", "A", "Foo|*.FOO;*.BAR"}}, ".foo", "a"},
        {"the last mask of the list", {{"a", "A", "Foo|*.foo;*.bar"}}, ".bar", "a"},
        {"only the first occurrence is tried", {{"a", "A", "X|*.cpp;*.cp"}}, ".cp", ""},
        {"the first match in list order wins",
         {{"b", "B", "B|*.x"}, {"a", "A", "A|*.x"}},
         ".x",
         "a"},
        {"the description before the first \"|\" is no mask",
         {{"a", "A", "X (*.x;)|*.y"}},
         ".x",
         ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StandIns standIns;
        HighlighterList list;
        // Each owner is built into a sorted list, so in the tie case A, listed first, wins
        // although the owner gave B first.
        BuildHighlighterList(standIns.add(c.owner), list);
        const Highlighter *found = HighlighterForExt(list, QString::fromUtf8(c.extension));
        EXPECT_EQ(found ? found->componentName() : QString(), QString::fromUtf8(c.component));
    }
}

} // namespace
