/*
 * Checks the Java highlighter with two kinds of rows. Attribute rows give text, a line, a needle
 * and the expected attribute, tokenized across all lines from state 0. State rows give a text and
 * the state its last line must end in. The rows cover block and documentation comments over lines,
 * text blocks opened by three double quotes, character and numeric literals, contextual keywords
 * and annotations. The state rows show which constructs run on to the next line and which end with
 * their own line.
 */
#include "HighlightTestSupport.h"

#include "highlight/JavaHighlighter.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets gtest print a failing row as text, line and needle instead of raw pointers.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class JavaColours : public testing::TestWithParam<Case> {};

TEST_P(JavaColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    JavaHighlighter java;
    EXPECT_EQ(attributeOfText(java, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Comments, JavaColours, testing::Values(
    Case{"/** doc\n still */ int", 1, "still */", "Documentation"},
    Case{"/** doc\n still */ int", 1, "int", "ReservedWord"},
    Case{"/**/ int", 0, "/**/", "Comment"}, // empty, not documentation
    Case{"/**/ int", 0, "int", "ReservedWord"},
    Case{"/* a\n*/ class", 1, "class", "ReservedWord"},
    Case{"x = \"/* no */\"; // yes", 0, "// yes", "Comment"},
    Case{"x = \"/* no */\"; // yes", 0, "\"/* no */\"", "String"}));

// A text block runs over lines until three unescaped quotes. Quotes and '//' inside it stay
// String. An ordinary string left open stops at the end of its line.
INSTANTIATE_TEST_SUITE_P(TextBlocks, JavaColours, testing::Values(
    Case{"s = \"\"\"\n  a \"b\" // c\n  \"\"\"; int", 1, "  a \"b\" // c", "String"},
    Case{"s = \"\"\"\n  a \"b\" // c\n  \"\"\"; int", 2, "int", "ReservedWord"},
    Case{"s = \"\"\"\n\\\"\"\" still\n\"\"\" int", 1, "still", "String"}, // an escaped quote
    Case{"s = \"\"\"\n\\\"\"\" still\n\"\"\" int", 2, "int", "ReservedWord"},
    Case{"s = \"\"; int", 0, "int", "ReservedWord"}, // an empty string opens no block
    Case{"s = \"open\nint", 1, "int", "ReservedWord"}));

// Escapes are skipped inside char and string literals, so an escaped quote does not end them
// early. Underscores, suffixes, hex floats with 'p' exponents and signed exponents all stay within
// one Number.
INSTANTIATE_TEST_SUITE_P(Literals, JavaColours, testing::Values(
    Case{"c = '\\'';", 0, "'\\''", "Char"},
    Case{"c = '\\\\'; int", 0, "int", "ReservedWord"},
    Case{"s = \"a\\\"b\" + x", 0, "x", "Identifier"},
    Case{"n = 1_000_000L;", 0, "1_000_000L", "Number"},
    Case{"n = 0x7FFF_FFFF;", 0, "0x7FFF_FFFF", "Number"},
    Case{"n = 0b1010;", 0, "0b1010", "Number"},
    Case{"d = 6.02E+23d;", 0, "6.02E+23d", "Number"},
    Case{"d = 0x1.8p-3;", 0, "0x1.8p-3", "Number"},
    Case{"d = .5f;", 0, ".5f", "Number"},
    Case{"x = a-1", 0, "-", "Symbol"}));

// 'non-sealed' is reserved only as a whole word; in 'non-sealedly' the 'non' stays an Identifier.
// Library class names such as String are identifiers.
INSTANTIATE_TEST_SUITE_P(Words, JavaColours, testing::Values(
    Case{"sealed interface S permits A {}", 0, "sealed", "ReservedWord"},
    Case{"sealed interface S permits A {}", 0, "permits", "ReservedWord"},
    Case{"non-sealed class B", 0, "non-sealed", "ReservedWord"},
    Case{"x = non-sealedly;", 0, "non", "Identifier"},
    Case{"record P(int x) {}", 0, "record", "ReservedWord"},
    Case{"var v = 1; yield v;", 0, "yield", "ReservedWord"},
    Case{"String s", 0, "String", "Identifier"},
    Case{"int $x_1, zażółć;", 0, "$x_1", "Identifier"},
    Case{"int $x_1, zażółć;", 0, "zażółć", "Identifier"}));

// '@' with a name, dotted or not, is an Annotation. Only the exact word '@interface' is reserved,
// and a lone '@' is a Symbol.
INSTANTIATE_TEST_SUITE_P(Annotations, JavaColours, testing::Values(
    Case{"@Override void f()", 0, "@Override", "Annotation"},
    Case{"@java.lang.Deprecated(since = \"9\")", 0, "@java.lang.Deprecated", "Annotation"},
    Case{"@java.lang.Deprecated(since = \"9\")", 0, "\"9\"", "String"},
    Case{"public @interface Marker {}", 0, "@interface", "ReservedWord"},
    Case{"@interfaces x", 0, "@interfaces", "Annotation"},
    Case{"a @ b", 0, "@", "Symbol"}));

// One end-state row: a text and the state its last line must leave.
struct StateCase {
    const char *text;
    int state;
};

void PrintTo(const StateCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class JavaEndStates : public testing::TestWithParam<StateCase> {};

TEST_P(JavaEndStates, TextEndsInState)
{
    JavaHighlighter java;
    // splitLines lets a row hold several lines, so a state carried from line to line is checked
    // too.
    const std::vector<LineTokens> lines = java.tokenizeLines(splitLines(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(lines.back().endState, GetParam().state);
}

// A backslash at the end of an ordinary string does not carry it on, so the state returns to
// Normal.
INSTANTIATE_TEST_SUITE_P(States, JavaEndStates, testing::Values(
    StateCase{"int x;", JavaHighlighter::Normal},
    StateCase{"/* open", JavaHighlighter::BlockComment},
    StateCase{"/** open", JavaHighlighter::DocComment},
    StateCase{"/** open\n still", JavaHighlighter::DocComment},
    StateCase{"/**/", JavaHighlighter::Normal},
    StateCase{"s = \"\"\"", JavaHighlighter::TextBlock},
    StateCase{"s = \"\"\"\n\"\"\";", JavaHighlighter::Normal},
    StateCase{"s = \"a\\", JavaHighlighter::Normal}));

} // namespace
