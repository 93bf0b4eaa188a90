/*
 * Checks CssHighlighter on short style sheets, one table row at a time. Each Case names a line and
 * a piece of a text, and attributeOfText reports the attribute the highlighter gives that piece
 * after tokenizing the whole text, so whether a line is read as selectors or declarations depends
 * on the lines before it. The last test nests blocks twenty deep to show that outer blocks still
 * close correctly.
 */
#include "HighlightTestSupport.h"

#include "highlight/CssHighlighter.h"

#include <gtest/gtest.h>

namespace {

// line is a zero-based index into the lines of text; attribute is the expected name.
struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class CssColours : public testing::TestWithParam<Case> {};

TEST_P(CssColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    // A fresh highlighter for every row, so no state from an earlier row leaks in.
    CssHighlighter css;
    EXPECT_EQ(attributeOfText(css, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// Each part of a selector gets its own attribute, and a selector list may continue on the next
// line after a comma.
INSTANTIATE_TEST_SUITE_P(Selectors, CssColours, testing::Values(
    Case{"div.menu > a#home:hover::after {}", 0, "div", "Selector"},
    Case{"div.menu > a#home:hover::after {}", 0, ".menu", "SelectorClass"},
    Case{"div.menu > a#home:hover::after {}", 0, "#home", "SelectorId"},
    Case{"div.menu > a#home:hover::after {}", 0, ":hover", "SelectorPseudo"},
    Case{"div.menu > a#home:hover::after {}", 0, "::after", "SelectorPseudo"},
    Case{"div.menu > a#home:hover::after {}", 0, ">", "Symbol"},
    Case{"a[href^=\"http\"] {}", 0, "href", "Selector"},
    Case{"a[href^=\"http\"] {}", 0, "\"http\"", "String"},
    Case{"li:nth-child(2n+1) {}", 0, "2n", "Number"},
    Case{"a { color: red }\nb.c { }", 1, ".c", "SelectorClass"}, // back to selectors after '}'
    Case{"a,\nb { }", 1, "b", "Selector"}));

// "! IMPORTANT" with a space and in capitals is still Important, and the contents of url(...) are
// one String even unquoted and with ";" inside.
INSTANTIATE_TEST_SUITE_P(Declarations, CssColours, testing::Values(
    Case{"p { color: red; }", 0, "color", "Property"},
    Case{"p { color: red; }", 0, "red", "Value"},
    Case{"p { margin: 0 -2px 1.5em 10%; }", 0, "-2px", "Number"},
    Case{"p { margin: 0 -2px 1.5em 10%; }", 0, "1.5em", "Number"},
    Case{"p { margin: 0 -2px 1.5em 10%; }", 0, "10%", "Number"},
    Case{"p { transition: .3s }", 0, ".3s", "Number"},
    Case{"p { color: #C0FFEE !important }", 0, "#C0FFEE", "Colour"},
    Case{"p { color: #C0FFEE !important }", 0, "!important", "Important"},
    Case{"p { color: red ! IMPORTANT }", 0, "! IMPORTANT", "Important"},
    Case{"p { --main-color: #abc; -webkit-x: 1 }", 0, "--main-color", "Property"},
    Case{"p { --main-color: #abc; -webkit-x: 1 }", 0, "-webkit-x", "Property"},
    Case{"p { font-family: 'A B', serif }", 0, "'A B'", "String"},
    Case{"p { background: url(a/b.png?x=1;y) }", 0, "a/b.png?x=1;y", "String"},
    Case{"p { background: url( \"a.png\" ) }", 0, "\"a.png\"", "String"},
    Case{"p {\n  color:\n    red;\n  margin: 0 }", 2, "red", "Value"}, // a value over lines
    Case{"p {\n  color:\n    red;\n  margin: 0 }", 3, "margin", "Property"},
    Case{"p { a: b }\n.x { c: d }", 1, "c", "Property"}));

// "@import" ends at its ";", so the next line holds selectors. Inside "@media" the rules nest,
// while "@font-face" opens declarations directly, and "50%" in "@keyframes" is a Number.
INSTANTIATE_TEST_SUITE_P(AtRules, CssColours, testing::Values(
    Case{"@import url(\"a.css\") screen;\nbody {}", 0, "@import", "AtRule"},
    Case{"@import url(\"a.css\") screen;\nbody {}", 0, "screen", "Value"},
    Case{"@import url(\"a.css\") screen;\nbody {}", 1, "body", "Selector"},
    Case{"@media (max-width: 600px) {\n  .a { color: red }\n  b { }\n}\nc { d: e }", 1, ".a", "SelectorClass"},
    Case{"@media (max-width: 600px) {\n  .a { color: red }\n  b { }\n}\nc { d: e }", 1, "color", "Property"},
    Case{"@media (max-width: 600px) {\n  .a { color: red }\n  b { }\n}\nc { d: e }", 2, "b", "Selector"},
    Case{"@media (max-width: 600px) {\n  .a { color: red }\n  b { }\n}\nc { d: e }", 4, "c", "Selector"},
    Case{"@media (max-width: 600px) {\n  .a { color: red }\n  b { }\n}\nc { d: e }", 4, "d", "Property"},
    Case{"@media (max-width: 600px) {", 0, "600px", "Number"},
    Case{"@font-face {\n  font-family: x;\n}", 1, "font-family", "Property"},
    Case{"@keyframes k {\n  from { top: 0 }\n  50% { top: 1px }\n}", 2, "50%", "Number"},
    Case{"@keyframes k {\n  from { top: 0 }\n  50% { top: 1px }\n}", 2, "top", "Property"}));

// A comment across lines keeps the selector or declaration context that surrounds it.
INSTANTIATE_TEST_SUITE_P(Comments, CssColours, testing::Values(
    Case{"/* a\n b */ p { }", 1, " b */", "Comment"},
    Case{"/* a\n b */ p { }", 1, "p", "Selector"},
    Case{"p { color: /* a\n b */ red }", 1, "red", "Value"}, // the context survives the comment
    Case{"p { content: \"/* no */\" }", 0, "\"/* no */\"", "String"}));

TEST(CssHighlighter, BlocksDeeperThanTheLimitDoNotBreakTheOuterOnes)
{
    // Twenty nested group blocks, then their ends: the text after them is
    // a selector again, whatever the depth the state could count.
    CssHighlighter css;
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("@media x {\n");
    text += QStringLiteral("a { b: c }\n");
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("}\n");
    text += QStringLiteral("d { }");
    EXPECT_EQ(attributeOfText(css, text, 41, QStringLiteral("d")).toStdString(), "Selector");
    EXPECT_EQ(attributeOfText(css, text, 20, QStringLiteral("b")).toStdString(), "Property");
}

} // namespace
