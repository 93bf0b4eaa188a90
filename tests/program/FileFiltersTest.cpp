/*
 * Tests how the program's filter strings, alternating description and masks separated by bars, are
 * built and turned into Qt name filters. filterFromList joins entries, openFilter adds a closing
 * "All files" entry, and toNameFilters makes the "Description (masks)" form Qt's dialog takes.
 * masksQtReads then reads those back the way Qt's dialog does, and QDir::match checks which file
 * names each entry would show.
 */
#include "program/FileFilters.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

// Declared outside the anonymous namespace, beside QString and QStringList, where googletest's
// lookup finds them, so failures print readable text.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {

// Builds a QStringList from UTF-8 literals for the table rows.
QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// The masks Qt's file dialog reads from a name filter: the last parentheses,
// split at blanks (the same expression Qt's dialog helper uses).
QStringList masksQtReads(const QString &nameFilter)
{
    // Built once. The pattern must reach the end of the string, and the greedy first group makes
    // the last parenthesised group the one captured.
    static const QRegularExpression qtFilter(QStringLiteral(
        "^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    const QRegularExpressionMatch match = qtFilter.match(nameFilter);
    // With no match, the whole filter is taken as masks.
    const QString masks = match.hasMatch() ? match.captured(2) : nameFilter;
    // Blanks separate masks, and SkipEmptyParts drops the empty pieces that doubled blanks would
    // give.
    return masks.split(u' ', Qt::SkipEmptyParts);
}

TEST(FileFilters, FilterFromList)
{
    // Empty filters are dropped and each kept filter gets exactly one trailing bar, also when it
    // already ended in one.
    const struct {
        const char *name;
        QStringList filters;
        const char *expected;
    } cases[] = {
        {"no filters", {}, ""},
        {"only empty filters", list({"", ""}), ""},
        {"each followed by one bar", list({"A (*.a)|*.a", "B (*.b)|*.b"}), "A (*.a)|*.a|B (*.b)|*.b|"},
        {"empty filters skipped", list({"", "A|*.a", "", "B|*.b", ""}), "A|*.a|B|*.b|"},
        {"a filter ending in a bar gets no second one", list({"A|*.a|", "B|*.b"}), "A|*.a|B|*.b|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFilters::filterFromList(c.filters), QString::fromUtf8(c.expected));
    }
}

TEST(FileFilters, OpenFilterHasTheNineHighlighterFiltersThenAllFiles)
{
    const QString filter = FileFilters::openFilter();
    // A "||" would mean an empty description or mask list somewhere in the string.
    EXPECT_FALSE(filter.contains(QStringLiteral("||")));
    const QStringList parts = filter.split(u'|');
    // Two parts per entry, so entry 9 starts at index (9 − 1) × 2 = 16 and entry 10 at 18.
    ASSERT_EQ(parts.size(), 20) << "ten entries of description and masks";
    EXPECT_EQ(parts.mid(16, 2), list({"TeX Files (*.tex)", "*.tex"})) << "entry 9";
    EXPECT_EQ(parts.mid(18, 2), list({"All files (*.*)", "*.*"})) << "entry 10";
    // Ties the whole string to the highlighter filters joined by bars, followed by the "All files"
    // pair.
    EXPECT_EQ(filter, FileFilters::highlighterFilters().join(u'|') + QStringLiteral("|All files (*.*)|*.*"));
}

TEST(FileFilters, OpenFilterOfOtherLists)
{
    // Whatever the list, including an empty one, openFilter ends with the "All files" pair and
    // never doubles a bar.
    const struct {
        const char *name;
        QStringList filters;
        const char *expected;
    } cases[] = {
        {"no filters", {}, "All files (*.*)|*.*"},
        {"only empty filters", list({""}), "All files (*.*)|*.*"},
        {"one filter", list({"A|*.a"}), "A|*.a|All files (*.*)|*.*"},
        {"filter ending in a bar", list({"A|*.a|"}), "A|*.a|All files (*.*)|*.*"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFilters::openFilter(c.filters), QString::fromUtf8(c.expected));
    }
}

TEST(FileFilters, ProgramFilterAsQtNameFilters)
{
    // Semicolon-free masks become blank-separated inside the parentheses, and "*.*" becomes "*".
    EXPECT_EQ(FileFilters::toNameFilters(FileFilters::openFilter()),
              list({"C++ Files (*.c *.cpp *.h *.hpp)",
                    "Cascading Stylesheets (*.css)",
                    "Fortran Files (*.f *.f77 *.f90 *.for)",
                    "HTML Documents (*.htm *.html)",
                    "Java Files (*.java)",
                    "Javascript Files (*.js)",
                    "Pascal Files (*.pas *.pp *.dpr *.dpk *.inc)",
                    "PHP Files (*.php *.php3 *.phtml *.inc)",
                    "TeX Files (*.tex)",
                    "All files (*)"}));
}

TEST(FileFilters, OtherFiltersAsQtNameFilters)
{
    // Masks always come from after the bar and replace the description's own trailing
    // parenthesised group. Parentheses elsewhere in the description stay, empty masks vanish, and
    // a description with no masks after it is dropped.
    const struct {
        const char *name;
        const char *filter;
        QStringList expected;
    } cases[] = {
        {"empty", "", {}},
        {"compressed documents' dialogs", "KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*",
         list({"KVZ (*.kvz)", "All Files (*)"})},
        {"description without masks of its own", "KVZ|*.kvz", list({"KVZ (*.kvz)"})},
        {"parentheses inside the description kept", "Foo (old) files|*.x", list({"Foo (old) files (*.x)"})},
        {"masks from after the bar, not from the description", "Text (*.txt)|*.txt;*.log",
         list({"Text (*.txt *.log)"})},
        {"empty masks dropped", "A (*.a)|*.a;;*.b;", list({"A (*.a *.b)"})},
        {"trailing bar ignored", "A (*.a)|*.a|", list({"A (*.a)"})},
        {"description without masks ignored", "A (*.a)|*.a|B", list({"A (*.a)"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFilters::toNameFilters(QString::fromUtf8(c.filter)), c.expected);
    }
}

// What the dialog shows under each entry, read the way Qt's dialog reads it.
TEST(FileFilters, EachEntryShowsItsFilesInTheDialog)
{
    const QStringList nameFilters = FileFilters::toNameFilters(FileFilters::openFilter());
    ASSERT_EQ(nameFilters.size(), 10);
    const struct {
        // Counted from 1, so the lookup below subtracts one: entry 10, "All files", is index 9.
        int entry; // from 1, like the dialog's file type
        const char *fileName;
        bool shown;
    } cases[] = {
        {1, "main.cpp", true}, {1, "kalvero.h", true}, {1, "main.cs", false},
        {2, "style.css", true}, {2, "style.scss", false},
        {3, "solver.f90", true}, {3, "old.for", true},
        {4, "index.htm", true}, {4, "index.html", true}, {4, "index.xhtml", false},
        {5, "Main.java", true},
        {6, "app.js", true}, {6, "app.json", false},
        {7, "unit.pas", true}, {7, "project.dpr", true}, {7, "defs.inc", true},
        {8, "page.phtml", true}, {8, "defs.inc", true},
        {9, "paper.tex", true}, {9, "paper.text", false},
        {10, "notes.txt", true}, {10, "archive.tar.gz", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " " + c.fileName);
        const QStringList masks = masksQtReads(nameFilters.at(c.entry - 1));
        // "defs.inc" shows under both entries 7 and 8, since both list *.inc.
        EXPECT_EQ(QDir::match(masks, QString::fromUtf8(c.fileName)), c.shown) << masks.join(u' ').toStdString();
    }
}

TEST(FileFilters, AllFilesShowsNamesWithoutADot)
{
    // "*.*" means every file, also "Makefile" and "README"; Qt's dialog
    // would read it literally.
    const struct {
        const char *name;
        // The empty string is never read for its value; it only marks the row that asks for
        // openFilter.
        const char *filter; // empty: the program's filter string
        int entry;
    } cases[] = {
        {"open and save dialogs", "", 10},
        {"compressed documents' dialogs", "KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Tests the first character to tell the empty marker from a real filter.
        const QString filter = *c.filter ? QString::fromUtf8(c.filter) : FileFilters::openFilter();
        const QStringList masks = masksQtReads(FileFilters::toNameFilters(filter).at(c.entry - 1));
        // A ".bashrc" name is included as well: "*" must match names with no dot and a name
        // starting with one.
        for (const char *name : {"Makefile", "README", "notes.txt", ".bashrc"}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(QDir::match(masks, QString::fromUtf8(name))) << masks.join(u' ').toStdString();
        }
    }
}

} // namespace
