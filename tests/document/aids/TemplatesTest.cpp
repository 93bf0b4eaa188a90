// The template list (SynAC.txt) and the expansion of an abbreviation.
#include "document/Templates.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Builds a QString from a UTF-16 literal, so the expected Polish letters do not depend on how the
// compiler encodes narrow string literals.
QString qs(const char16_t *text) { return QString::fromUtf16(text); }

// A leading FF FE reads the rest as little-endian UTF-16 and FE FF as big-endian, so the first two
// cases give the same "aą\n" and the mark never reaches the text; any other start decodes byte by
// byte as Windows-1250.
TEST(TemplatesDecode, ByteOrderMarkChoosesUtf16ElseWindows1250)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // Lengths are stated where the bytes hold NULs, since QByteArray would otherwise stop at the
    // first zero byte; the 8 counts the two mark bytes too.
    const Case cases[] = {
        {QByteArray("\xFF\xFE" "a\0\x05\x01\n\0", 8), qs(u"aą\n")},
        {QByteArray("\xFE\xFF" "\0a\x01\x05\0\n", 8), qs(u"aą\n")},
        {QByteArray("za\xbf\xf3\xb3\xe6\r\n"), qs(u"zażółć\r\n")},
        // Without its mark UTF-16 is not recognised: the bytes are Windows-1250.
        {QByteArray("a\0", 2), QString(QStringLiteral("a")) + QChar(0)},
    };
    // A failure prints the input as hex, since several of its bytes are not printable.
    for (const Case &c : cases)
        EXPECT_EQ(Templates::decode(c.bytes), c.text) << c.bytes.toHex().constData();
}

// An entry is a line with the abbreviation, at most one "|" line right after it for the
// description, then "=" lines whose text after the "=" is the template; any other line ends the
// entry, and "|" or "=" lines outside an entry are skipped.
TEST(TemplatesParse, LayoutOfEntries)
{
    struct Case {
        const char *name;
        QString text;
        QList<Template> expected;
    };
    const Case cases[] = {
        {"description and two lines",
         qs(u"ul\r\n|lista\r\n=<ul>\r\n=</ul>\r\n"),
         {{"ul", "lista", {"<ul>", "</ul>"}}}},
        {"no description, LF line ends",
         qs(u"b\n=<b>|</b>\n"),
         {{"b", "", {"<b>|</b>"}}}},
        {"a line without = ends the template and starts the next entry",
         qs(u"a\n=1\nb\n=2\n"),
         {{"a", "", {"1"}}, {"b", "", {"2"}}}},
        {"only one description line; a second | line ends the template",
         qs(u"a\n|one\n|two\n=never\n"),
         {{"a", "one", {}}}},
        {"a | line after the template lines is no description",
         qs(u"a\n=1\n|late\n=2\n"),
         {{"a", "", {"1"}}}},
        {"blank lines end templates and are no entries",
         qs(u"a\n=1\n\n=2\nb\n"),
         {{"a", "", {"1"}}, {"b", "", {}}}},
        {"template text is kept as it is, tabs and trailing blanks too",
         qs(u"t \n=\tx  \n"),
         {{"t", "", {"\tx  "}}}},
        {"lines before the first entry are ignored",
         qs(u"=x\n|y\nz\n=1"),
         {{"z", "", {"1"}}}},
    };
    // The case name is printed with a failure, so it says which layout rule broke.
    for (const Case &c : cases)
        EXPECT_EQ(Templates::parse(c.text), c.expected) << c.name;
}

// A missing list is no error, only an empty one; the same path written afterwards is decoded and
// split on CR LF like the shipped file.
TEST(TemplatesLoad, MissingFileGivesNoTemplates)
{
    QTemporaryDir dir;
    // QTemporaryDir starts empty, so the file cannot exist yet.
    EXPECT_TRUE(Templates::load(dir.filePath(QStringLiteral("SynAC.txt"))).isEmpty());

    QFile file(dir.filePath(QStringLiteral("SynAC.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("p\r\n|akapit\r\n=<p>|</p>\r\n");
    file.close();
    const QList<Template> expected{{"p", "akapit", {"<p>|</p>"}}};
    EXPECT_EQ(Templates::load(file.fileName()), expected);
}

// The caret column is 1-based, and the abbreviation runs back from the caret to the nearest blank,
// control character, parenthesis, bracket or full stop; "<", "=" and "|" end nothing. For "obj.fn"
// with the caret at 7, just past its 6 characters, the scan stops at "." and gives "fn".
TEST(TemplatesAbbreviation, EndsAtBlanksControlsAndTokenEnds)
{
    struct Case {
        QString line;
        int caretColumn;
        QString abbreviation;
    };
    const Case cases[] = {
        {"one two", 8, "two"},
        {"x(div", 6, "div"},
        {"a)b", 4, "b"},
        {"a[b", 4, "b"},
        {"a]b", 4, "b"},
        {"obj.fn", 7, "fn"},
        {"\tdiv", 5, "div"},
        {QString("a") + QChar(1) + "b", 4, "b"},
        {"<div", 5, "<div"},       // "<" ends nothing
        {"a=b|c", 6, "a=b|c"},     // neither do "=" and "|"
        {"html5 rest", 6, "html5"}, // the text after the caret does not count
        {"word", 1, ""},
        {"word ", 6, ""},
        {"word", 9, ""}, // a caret past the end of the line stands after blanks
    };
    for (const Case &c : cases)
        EXPECT_EQ(Templates::abbreviationBefore(c.line, c.caretColumn).toString(), c.abbreviation)
            << c.line.toStdString() << " @" << c.caretColumn;
}

// One template list serves both expansion tests: "NOCARET" in capitals checks that lookup ignores
// letter case, "empty" has a description but no template lines, and the two "p" entries check
// which of two equal names wins.
class TemplatesExpand : public testing::Test {
protected:
    const QList<Template> templates = Templates::parse(qs(
        u"two\n|two lines, caret in the first\n=<a href=\"|\">\n=</a>\n"
        u"NOCARET\n=x\n=y\n"
        u"bars\n=a || b|\n=c\n"
        u"three\n=1\n=2\n=3|\n"
        u"tabbed\n=\tx|\n"
        u"empty\n|nothing to type\n"
        u"p\n=<p>|</p>\n"
        u"p\n=second entry of the same name\n"));
};

// startColumn is the 1-based column where the abbreviation begins and the text replaces it;
// caretOffset counts characters into text, caretLine is 0-based and caretColumn 1-based within
// that line. For "    two" the abbreviation starts at 5 and the caret goes where the "|" was, 9
// characters in after "<a href=\"", so caretColumn is 5 + 9 = 14.
TEST_F(TemplatesExpand, IndentsFollowingLinesAndPlacesTheCaret)
{
    struct Case {
        const char *name;
        QString line;
        int caretColumn;
        int tabWidth;
        bool tabsToSpaces;
        TemplateExpansion expected;
    };
    const Case cases[] = {
        {"two lines, the second indented to the abbreviation's column", "    two", 8, 8, false,
         {5, "<a href=\"\">\r\n    </a>", 9, 0, 14}},
        {"a tab before the abbreviation reaches its tab stop", "\t two", 6, 8, false,
         {3, "<a href=\"\">\r\n\t </a>", 9, 0, 12}},
        {"tabs of the tab width then spaces", "          two", 14, 4, false,
         {11, "<a href=\"\">\r\n\t\t  </a>", 9, 0, 20}},
        {"tabs turned into spaces", "          two", 14, 4, true,
         {11, "<a href=\"\">\r\n          </a>", 9, 0, 20}},
        {"below one tab width: spaces even with tabs on", "  two", 6, 4, false,
         {3, "<a href=\"\">\r\n  </a>", 9, 0, 12}},
        {"letter case does not matter", "TwO", 4, 8, false,
         {1, "<a href=\"\">\r\n</a>", 9, 0, 10}},
        {"no |: the caret ends after the text", "x nocaret", 10, 8, false,
         {3, "x\r\n  y", 6, 1, 4}},
        {"only the last | is the caret; earlier ones stay", "bars", 5, 8, false,
         {1, "a || b\r\nc", 6, 0, 7}},
        {"the caret on a later line", "  three", 8, 8, false,
         {3, "1\r\n  2\r\n  3", 11, 2, 4}},
        {"tabs of the template stay tabs", "tabbed", 7, 4, true,
         {1, "\tx", 2, 0, 3}},
        {"an entry without template lines only removes the abbreviation", "a empty", 8, 8, false,
         {3, "", 0, 0, 3}},
        {"the first entry of a name wins", "(p", 3, 8, false,
         {2, "<p></p>", 3, 0, 5}},
        {"text after the caret is left alone", "p more", 2, 8, false,
         {1, "<p></p>", 3, 0, 4}},
    };
    // Each field is compared on its own, so a failure says which of them is off.
    for (const Case &c : cases) {
        const auto result = Templates::expand(templates, c.line, c.caretColumn, c.tabWidth,
                                              c.tabsToSpaces);
        ASSERT_TRUE(result.has_value()) << c.name;
        EXPECT_EQ(result->startColumn, c.expected.startColumn) << c.name;
        EXPECT_EQ(result->text, c.expected.text) << c.name;
        EXPECT_EQ(result->caretOffset, c.expected.caretOffset) << c.name;
        EXPECT_EQ(result->caretLine, c.expected.caretLine) << c.name;
        EXPECT_EQ(result->caretColumn, c.expected.caretColumn) << c.name;
    }
}

// expand gives no value when the token before the caret is empty or is not the whole name of an
// entry.
TEST_F(TemplatesExpand, NothingWithoutAKnownAbbreviation)
{
    struct Case {
        const char *name;
        QString line;
        int caretColumn;
    };
    // "|" and "=" end no token, so "|nothing" and "=x" are whole tokens that match no
    // abbreviation; "xtwo" fails the same way, since a name must fill the whole token.
    const Case cases[] = {
        {"nothing before the caret", "", 1},
        {"a blank before the caret", "two ", 5},
        {"an unknown word", "four", 5},
        {"a known word with more in front", "xtwo", 5},
        {"only part of a known word", "tw", 3},
        {"a description line is no abbreviation", "|nothing", 9},
        {"a template line is no abbreviation", "=x", 3},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(Templates::expand(templates, c.line, c.caretColumn, 8, false).has_value())
            << c.name;
}

// Checks the list shipped with the program: no two names equal apart from letter case, every entry
// with a description and template lines, and every name reachable by abbreviationBefore.
TEST(ShippedTemplates, HoldTheWebAuthorsEntries)
{
    // KALVERO_PROGRAM_RESOURCES is a build definition naming the folder of the program's resource
    // files.
    const QList<Template> templates =
        Templates::load(QStringLiteral(KALVERO_PROGRAM_RESOURCES "/SynAC.txt"));
    QSet<QString> names;
    for (const Template &t : templates) {
        if (t.abbreviation.startsWith(u';'))
            continue; // the explanation at the top
        // Names are compared in lower case because expansion ignores letter case: two names
        // differing only in case would make one of them unreachable.
        EXPECT_FALSE(names.contains(t.abbreviation.toLower())) << t.abbreviation.toStdString();
        names.insert(t.abbreviation.toLower());
        EXPECT_FALSE(t.lines.isEmpty()) << t.abbreviation.toStdString();
        EXPECT_FALSE(t.description.isEmpty()) << t.abbreviation.toStdString();
        EXPECT_FALSE(t.description.contains(u'?')) << "not in Windows-1250: "
                                                   << t.abbreviation.toStdString();
        // Every entry is reachable: its name is one token.
        EXPECT_EQ(Templates::abbreviationBefore(t.abbreviation, int(t.abbreviation.size()) + 1),
                  t.abbreviation);
    }
    // Entries that must be present in the shipped list.
    for (const char *name : {"html5", "table", "ul", "a", "img", "form", "input", "select",
                             "link", "script", "style", "div", "charset", "media", "flex", "php",
                             "echo", "if", "foreach", "function", "class", "for", "ael", "fetch"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;

    const auto ul = Templates::expand(templates, QStringLiteral("\tul"), 4, 4, false);
    ASSERT_TRUE(ul.has_value());
    EXPECT_EQ(ul->text, QStringLiteral("<ul>\r\n\t\t<li></li>\r\n\t</ul>"));
    EXPECT_EQ(ul->caretLine, 1);
    EXPECT_EQ(ul->caretColumn, 7);
}

} // namespace
