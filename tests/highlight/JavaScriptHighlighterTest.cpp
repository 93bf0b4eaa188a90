/*
 * Checks the JavaScript highlighter by tokenizing every line of each row from state 0 and reading
 * the attribute of a needle on one line. The rows cover whether '/' starts a regex or divides,
 * template literals with nested substitutions and templates over lines, strings and comments, and
 * numbers and keywords. A keyword after '.' or '?.' stays an identifier. Two further tests check
 * the default foreground colours of identifiers and reserved words. They also check that end
 * states tell nested template levels apart and return to code, with kAfterOperand masked out.
 */
#include "HighlightTestSupport.h"

#include "highlight/JavaScriptHighlighter.h"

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

class JsColours : public testing::TestWithParam<Case> {};

TEST_P(JsColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    JavaScriptHighlighter js;
    // A result of "mixed ..." lists the attributes in the order their first units appear in the
    // needle.
    EXPECT_EQ(attributeOfText(js, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// A '/' starts a regex where an expression may begin, and divides after
// an operand.
INSTANTIATE_TEST_SUITE_P(RegexOrDivision, JsColours, testing::Values(
    Case{"x = a / b / c;", 0, "/ b /", "mixed Symbol,Space,Identifier"},
    Case{"x = 4 / 2 / 1;", 0, "/ 2 /", "mixed Symbol,Space,Number"},
    Case{"x = (a) / 2 / 1;", 0, "/ 2 /", "mixed Symbol,Space,Number"},
    Case{"x = a[0] / 2 / 1;", 0, "/ 2 /", "mixed Symbol,Space,Number"},
    Case{"x = this / 2 / y;", 0, "/ 2 /", "mixed Symbol,Space,Number"},
    Case{"x = i++ / 2 / y;", 0, "/ 2 /", "mixed Symbol,Space,Number"},
    Case{"x = /ab+c/g;", 0, "/ab+c/g", "RegularExpression"},
    Case{"f(/a/, /b/)", 0, "/b/", "RegularExpression"},
    Case{"[/a/]", 0, "/a/", "RegularExpression"},
    Case{"!/a/.test(s)", 0, "/a/", "RegularExpression"},
    Case{"a && /a/.test(s) || /b/", 0, "/b/", "RegularExpression"},
    Case{"c ? /a/ : /b/", 0, "/b/", "RegularExpression"},
    Case{"{ x: /a/ }", 0, "/a/", "RegularExpression"},
    Case{"} /a/.test(s)", 0, "/a/", "RegularExpression"},
    Case{"; /a/.test(s)", 0, "/a/", "RegularExpression"},
    Case{"return /a/;", 0, "/a/", "RegularExpression"},
    Case{"typeof /a/", 0, "/a/", "RegularExpression"},
    Case{"/^a/.test(s)", 0, "/^a/", "RegularExpression"},
    Case{"x = /[/]\\//;", 0, "/[/]\\//", "RegularExpression"}, // '/' in a class and escaped
    Case{"x = /unclosed", 0, "/", "Symbol"},
    Case{"x = a\n/ b / c", 1, "/ b /", "mixed Symbol,Space,Identifier"}, // the operand on the line before
    Case{"return (\n/a/.test(s))", 1, "/a/", "RegularExpression"},
    Case{"x = a /* c\n */ / b / c", 1, "/ b /", "mixed Symbol,Space,Identifier"}));

// Template text runs from '`' through '${', and again from the matching '}' to the closing '`'.
// Object braces, strings and comments inside the expression do not end it. An escaped backtick, or
// '\${', stays template text. After a closed template, '/' divides as it would after an operand.
INSTANTIATE_TEST_SUITE_P(Templates, JsColours, testing::Values(
    Case{"t = `a ${b} c`;", 0, "`a ${", "Template"},
    Case{"t = `a ${b} c`;", 0, "b", "Identifier"},
    Case{"t = `a ${b} c`;", 0, "} c`", "Template"},
    Case{"t = `a\n // b ${c}\n d`; if", 1, " // b ${", "Template"},
    Case{"t = `a\n // b ${c}\n d`; if", 1, "c", "Identifier"},
    Case{"t = `a\n // b ${c}\n d`; if", 2, "if", "ReservedWord"},
    Case{"t = `${ {a: 1}.a } x`; if", 0, " x`", "Template"},       // braces inside the expression
    Case{"t = `${ {a: 1}.a } x`; if", 0, "if", "ReservedWord"},
    Case{"t = `a ${`b ${c} d`} e`; if", 0, "d`", "Template"},     // a template in a template
    Case{"t = `a ${`b ${c} d`} e`; if", 0, "if", "ReservedWord"},
    Case{"t = `a ${f(\n  x)} b`; if", 1, "x", "Identifier"},      // an expression over lines
    Case{"t = `a ${f(\n  x)} b`; if", 1, "} b`", "Template"},
    Case{"t = `a ${ '`' } b`; if", 0, "if", "ReservedWord"},      // a backtick in a string
    Case{"t = `a \\` b`; if", 0, "if", "ReservedWord"},
    Case{"t = `a \\${b}`; if", 0, "b", "Template"},
    Case{"t = `${x /* }` */} y`; if", 0, "if", "ReservedWord"},
    Case{"t = `${a}` / 2 / x", 0, "/ 2 /", "mixed Symbol,Space,Number"}));

// A backslash before the line break continues a string onto the next line. Without it the string
// ends with its line. An escaped quote does not end the string.
INSTANTIATE_TEST_SUITE_P(CommentsAndStrings, JsColours, testing::Values(
    Case{"/* a\nb */ if", 1, "if", "ReservedWord"},
    Case{"s = \"a // b\"; // c", 0, "// c", "Comment"},
    Case{"s = 'a\\\nb' + if", 1, "b'", "String"},
    Case{"s = 'a\\\nb' + if", 1, "if", "ReservedWord"},
    Case{"s = 'open\nif", 1, "if", "ReservedWord"},
    Case{"s = 'it\\'s' + x", 0, "x", "Identifier"}));

// BigInt 'n', underscores and hex, octal and binary prefixes stay within one Number. In
// '1..toString()' the first dot belongs to the number. Keywords used as property names stay
// identifiers, while 'this' after '...' is still reserved.
INSTANTIATE_TEST_SUITE_P(NumbersAndWords, JsColours, testing::Values(
    Case{"n = 9007199254740993n;", 0, "9007199254740993n", "Number"},
    Case{"n = 1_000_000;", 0, "1_000_000", "Number"},
    Case{"n = 0xFF_FFn + 0o17 + 0b1;", 0, "0xFF_FFn", "Number"},
    Case{"n = .5e-3;", 0, ".5e-3", "Number"},
    Case{"n = 1..toString();", 0, "1.", "Number"},
    Case{"async function* f() { await x; }", 0, "async", "ReservedWord"},
    Case{"async function* f() { await x; }", 0, "await", "ReservedWord"},
    Case{"for (const x of xs) {}", 0, "of", "ReservedWord"},
    Case{"let y = 1;", 0, "let", "ReservedWord"},
    Case{"class A extends B {}", 0, "extends", "ReservedWord"},
    Case{"p.catch(f).finally(g)", 0, "catch", "Identifier"}, // property names
    Case{"o.default = x?.class;", 0, "class", "Identifier"},
    Case{"f(...this.items)", 0, "this", "ReservedWord"},
    Case{"this.#count = 1;", 0, "#count", "Identifier"},
    Case{"let $x = _y, zażółć;", 0, "$x", "Identifier"},
    Case{"let $x = _y, zażółć;", 0, "zażółć", "Identifier"}));

TEST(JsHighlighter, IdentifiersAreBlueAndKeywordsFuchsia)
{
    JavaScriptHighlighter js;
    // Reads the default foreground of the attribute table directly, without tokenizing any text.
    EXPECT_EQ(js.attribute(JavaScriptHighlighter::Identifier).foreground, rgbColour(0, 0, 255));
    EXPECT_EQ(js.attribute(JavaScriptHighlighter::ReservedWord).foreground, rgbColour(255, 0, 255));
}

TEST(JsHighlighter, NestedTemplatesOverLinesReturnToCodeAtTheirEnd)
{
    // Each line opens one more level than it closes, then the levels close
    // one by one; the states name distinct nestings and the last is plain
    // code again.
    JavaScriptHighlighter js;
    // Line one opens two templates, a call and an object. Line two opens a third template. Line
    // three closes it along with the call, the object and the inner substitution. Line four closes
    // the second template and the outer substitution. Line five closes the first template, leaving
    // 'z' as code.
    const QStringList lines = {"a = `1 ${ `2 ${ f({", "  k: `3", "`}) } x", "` } y", "`; z"};
    const std::vector<LineTokens> tokens = js.tokenizeLines(lines);
    // Lines one and two end at different nesting depths, so their states must differ, not only
    // their kinds.
    EXPECT_NE(tokens[0].endState, tokens[1].endState);
    // kKindMask keeps only the kind bits, so the nesting depth does not affect this comparison.
    EXPECT_EQ(tokens[1].endState & JavaScriptHighlighter::kKindMask, JavaScriptHighlighter::TemplateText);
    EXPECT_EQ(tokens[3].endState & JavaScriptHighlighter::kKindMask, JavaScriptHighlighter::TemplateText);
    // The last line ends just after the operand 'z', so the after-operand bit is cleared before
    // comparing with Code.
    EXPECT_EQ(tokens[4].endState & ~JavaScriptHighlighter::kAfterOperand, JavaScriptHighlighter::Code);
    EXPECT_EQ(attributeOfText(js, lines.join(u'\n'), 4, QStringLiteral("z")).toStdString(), "Identifier");
}

} // namespace
