/*
 * Checks CppHighlighter against short C++ texts, one table row at a time. Each Case names a line
 * of a text and a piece of it, and attributeOfText reports the attribute the highlighter gives
 * that piece after tokenizing the whole text, so states carried between lines count. The StateCase
 * rows check the state kind a text ends in. The raw-string tests feed end states back into
 * tokenize by hand to show that a state carries its own delimiter.
 */
#include "HighlightTestSupport.h"

#include "highlight/CppHighlighter.h"

#include <gtest/gtest.h>

namespace {

// line is a zero-based index into the lines of text; attribute is one name, or "mixed" followed by
// the names when the needle spans several.
struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets a failing row be named by its text, line and needle in test output.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class CppColours : public testing::TestWithParam<Case> {};

TEST_P(CppColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    // A fresh highlighter for every row, so no state from an earlier row leaks in.
    CppHighlighter cpp;
    EXPECT_EQ(attributeOfText(cpp, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// A block comment crosses lines, and a backslash at the end of a line comment carries the comment
// onto the next line.
INSTANTIATE_TEST_SUITE_P(Comments, CppColours, testing::Values(
    Case{"/* a\nb */ int", 1, "b */", "Comment"},
    Case{"/* a\nb */ int", 1, "int", "ReservedWord"},
    Case{"/* a /* b */ int", 0, "int", "ReservedWord"}, // comments do not nest
    Case{"/* a\n/*/ int", 1, "int", "ReservedWord"},    // "*/" right after the line's "/"
    Case{"/*/ a */ int", 0, "/*/ a */", "Comment"},
    Case{"// a \\\nint x", 1, "int x", "Comment"},
    Case{"// a\nint x", 1, "int", "ReservedWord"},
    Case{"x = a / b / c;", 0, "/ b /", "mixed Symbol,Space,Identifier"},
    Case{"s = \"/* no */\";", 0, "/* no */", "String"}));

// A "#" counts as a directive after spaces or a finished comment, and a backslash at the end, an
// open block comment or a continued string inside it keep the next line in the directive.
INSTANTIATE_TEST_SUITE_P(Directives, CppColours, testing::Values(
    Case{"#include <vector>", 0, "#include <vector>", "Preprocessor"},
    Case{"  #  define A 1 // note", 0, "#  define A 1 ", "Preprocessor"},
    Case{"  #  define A 1 // note", 0, "// note", "Comment"},
    Case{"#define A \\\n  B", 1, "B", "Preprocessor"},
    Case{"#define A\nB", 1, "B", "Identifier"},
    Case{"#define X /* a\n b */ 42", 1, "42", "Preprocessor"},
    Case{"#define X /* a\n b */ 42", 1, "b */", "Comment"},
    Case{"#define S \"a\\\n // b\" c\nint", 1, "// b\" c", "Preprocessor"},
    Case{"#define S \"a\\\n // b\" c\nint", 2, "int", "ReservedWord"},
    Case{"#define R R\"(a\nint", 1, "int", "ReservedWord"}, // a raw string cannot leave a directive
    Case{"x # y", 0, "#", "Symbol"},
    Case{"/* c */ #if A", 0, "#if A", "Preprocessor"},
    Case{"/* a\n*/ #if", 1, "#", "Symbol"}, // the comment began on the line before
    Case{"#if A\n#endif\nint", 2, "int", "ReservedWord"}));

// An escaped line end continues a string, and a raw string runs until its own delimiter, e.g.
// ")xy\"" and not ")\"". Prefixes and user suffixes stay part of the literal.
INSTANTIATE_TEST_SUITE_P(Literals, CppColours, testing::Values(
    Case{"\"a\\\nb\" c", 1, "b\"", "String"},
    Case{"\"a\\\nb\" c", 1, "c", "Identifier"},
    Case{"\"abc\nint", 1, "int", "ReservedWord"}, // an open string ends with its line
    Case{"\"a\\\\\" int", 0, "int", "ReservedWord"},
    Case{"'\\'' int", 0, "'\\''", "Char"},
    Case{"R\"xy(a\n)\" )x\" still\n)xy\" int", 1, ")\" )x\" still", "String"},
    Case{"R\"xy(a\n)\" )x\" still\n)xy\" int", 2, ")xy\"", "String"},
    Case{"R\"xy(a\n)\" )x\" still\n)xy\" int", 2, "int", "ReservedWord"},
    Case{"R\"(a)\" b", 0, "b", "Identifier"},
    Case{"R\"a b(x)\" int", 0, "R\"a b(x)\"", "String"}, // no valid delimiter: an ordinary string
    Case{"R\"a b(x)\" int", 0, "int", "ReservedWord"},
    Case{"u8\"x\" L'w' u'a' U\"b\"", 0, "u8\"x\"", "String"},
    Case{"u8\"x\" L'w' u'a' U\"b\"", 0, "L'w'", "Char"},
    Case{"u8R\"(a\n)\"", 1, ")\"", "String"},
    Case{"LRx \"a\"", 0, "LRx", "Identifier"},
    Case{"\"ab\"_s + \"cd\"sv", 0, "\"ab\"_s", "String"},
    Case{"\"😀\" ", 0, "\"😀\"", "String"}));

// The prefix picks the number kind: "017" is Octal but "09" and a lone "0" are Number, and a dot
// or an exponent makes Float.
INSTANTIATE_TEST_SUITE_P(Numbers, CppColours, testing::Values(
    Case{"0x1e+1", 0, "0x1e+1", "Hexadecimal"}, // one preprocessing number
    Case{"0XdeadBEEFull", 0, "0XdeadBEEFull", "Hexadecimal"},
    Case{"1'000'000", 0, "1'000'000", "Number"},
    Case{"017", 0, "017", "Octal"},
    Case{"0'17", 0, "0'17", "Octal"},
    Case{"09", 0, "09", "Number"},
    Case{"0 ", 0, "0", "Number"},
    Case{"0b1010", 0, "0b1010", "Number"},
    Case{"x=.5;", 0, ".5", "Float"},
    Case{"1.;", 0, "1.", "Float"},
    Case{"0x1.8p3", 0, "0x1.8p3", "Float"},
    Case{"6.02E+23L", 0, "6.02E+23L", "Float"},
    Case{"1e10", 0, "1e10", "Float"},
    Case{"123_km", 0, "123_km", "Number"},
    Case{"a.b", 0, ".", "Symbol"}));

// Keywords of recent standards and of C are reserved, matching is case sensitive ("Int"), and
// identifiers may hold non-ASCII letters and "$".
INSTANTIATE_TEST_SUITE_P(Words, CppColours, testing::Values(
    Case{"co_await x", 0, "co_await", "ReservedWord"},
    Case{"concept C = requires", 0, "requires", "ReservedWord"},
    Case{"char8_t c", 0, "char8_t", "ReservedWord"},
    Case{"void f() override", 0, "override", "ReservedWord"},
    Case{"_Static_assert(1)", 0, "_Static_assert", "ReservedWord"},
    Case{"import std;", 0, "import", "Identifier"},
    Case{"Int x", 0, "Int", "Identifier"},
    Case{"int Zażółć$1 = 0;", 0, "Zażółć$1", "Identifier"},
    Case{"a->b", 0, "->", "Symbol"},
    Case{"a\tb", 0, "\t", "Space"}));

// The state a text ends in, as the next line starts.
struct StateCase {
    const char *text;
    CppHighlighter::StateKind kind;
};

void PrintTo(const StateCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class CppEndStates : public testing::TestWithParam<StateCase> {};

TEST_P(CppEndStates, TextEndsInState)
{
    CppHighlighter cpp;
    const std::vector<LineTokens> lines = cpp.tokenizeLines(splitLines(QString::fromUtf8(GetParam().text)));
    // Only the low four bits hold the kind; the bits above carry the raw-string delimiter number.
    EXPECT_EQ(lines.back().endState & 0xF, GetParam().kind);
}

// An open string ends as Normal, but a string ending in a backslash stays StringLiteral; a
// backslash after ordinary code leaves Normal.
INSTANTIATE_TEST_SUITE_P(Kinds, CppEndStates, testing::Values(
    StateCase{"int x;", CppHighlighter::Normal},
    StateCase{"/* open", CppHighlighter::BlockComment},
    StateCase{"/* open\nstill", CppHighlighter::BlockComment},
    StateCase{"/* closed */", CppHighlighter::Normal},
    StateCase{"// goes on \\", CppHighlighter::LineComment},
    StateCase{"\"goes on \\", CppHighlighter::StringLiteral},
    StateCase{"'\\", CppHighlighter::CharLiteral},
    StateCase{"\"open", CppHighlighter::Normal},
    StateCase{"R\"d(open", CppHighlighter::RawString},
    StateCase{"#define A \\", CppHighlighter::Directive},
    StateCase{"#define A", CppHighlighter::Normal},
    StateCase{"#define A /* open", CppHighlighter::DirectiveBlockComment},
    StateCase{"#define A \"open\\", CppHighlighter::DirectiveString},
    StateCase{"#define A '\\", CppHighlighter::DirectiveChar},
    StateCase{"x = 1; \\", CppHighlighter::Normal}));

TEST(CppRawStrings, DelimitersKeepTheirOwnEnds)
{
    // Two raw strings open in two documents at once: each line state names
    // its own delimiter, so each ends only at its own.
    CppHighlighter cpp;
    // One highlighter, two delimiters: each raw string's end state differs, so states from two
    // documents never mix.
    const int first = cpp.tokenize(u"R\"one(", 0).endState;
    const int second = cpp.tokenize(u"R\"two(", 0).endState;
    EXPECT_NE(first, second);
    // ")two\"" inside the string that "one" opened leaves the state as it was.
    EXPECT_EQ(cpp.tokenize(u")two\"", first).endState, first);
    // Closing with the matching delimiter returns state 0, the Normal state.
    EXPECT_EQ(cpp.tokenize(u")one\"", first).endState, 0);
    EXPECT_EQ(cpp.tokenize(u")two\"", second).endState, 0);
}

TEST(CppRawStrings, UnknownDelimiterNumberMeansTheEmptyDelimiter)
{
    CppHighlighter cpp;
    // Shift binds tighter than "|": 12345 << 4 is 197520, a delimiter number no tokenize call has
    // handed out, placed above the four kind bits.
    const int unknown = CppHighlighter::RawString | 12345 << 4;
    // With the empty delimiter, ")x\"" does not close the string, while ")\"" on the next call
    // does.
    EXPECT_EQ(cpp.tokenize(u")x\" still", unknown).endState, unknown);
    EXPECT_EQ(cpp.tokenize(u")\" int", unknown).endState, 0);
}

} // namespace
