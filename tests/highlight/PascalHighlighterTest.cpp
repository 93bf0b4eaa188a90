/*
 * Checks the Pascal highlighter with table-driven cases. A Case gives a text, a zero-based line in
 * it, a needle on that line and the attribute name expected under it. A StateCase gives a text and
 * the state its last line must end in. A fresh PascalHighlighter is built for every row, so no
 * state leaks between rows. The suites cover the three comment forms, directives in braces or
 * parens, literals, and reserved words.
 */
#include "HighlightTestSupport.h"

#include "highlight/PascalHighlighter.h"

#include <gtest/gtest.h>

namespace {

// One row of the colour table; attribute is the name the support helper reports, which is "mixed
// A,B" when the needle spans several attributes.
struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets gtest name a failing row by its text, line and needle instead of printing raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class PascalColours : public testing::TestWithParam<Case> {};

TEST_P(PascalColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    PascalHighlighter pascal;
    // The helper returns a QString, so it is converted to std::string to compare with the row's
    // plain C string.
    EXPECT_EQ(attributeOfText(pascal, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// A brace comment closes only at '}' and a paren comment only at "*)"; neither closes the other.
// '//' runs to the line end, braces inside a string open nothing, and "(**)" is a closed, empty
// comment.
INSTANTIATE_TEST_SUITE_P(Comments, PascalColours, testing::Values(
    Case{"{ a\n (* b *) // c\n } begin", 1, " (* b *) // c", "Comment"},
    Case{"{ a\n (* b *) // c\n } begin", 2, "begin", "ReservedWord"},
    Case{"(* a { b }\n *) end", 1, "end", "ReservedWord"}, // '}' does not close "(*"
    Case{"(* a\n } *) end", 1, " } *)", "Comment"},
    Case{"x := 1; // end", 0, "// end", "Comment"},
    Case{"s := '{ no }'; end", 0, "'{ no }'", "String"},
    Case{"s := '{ no }'; end", 0, "end", "ReservedWord"},
    Case{"(**) end", 0, "end", "ReservedWord"},
    Case{"x := (a * b)", 0, "(", "Symbol"}));

// A '$' right after "{" or "(*" makes a Directive, which runs over lines as a comment does. A
// space before the '$' leaves an ordinary Comment.
INSTANTIATE_TEST_SUITE_P(Directives, PascalColours, testing::Values(
    Case{"{$IFDEF X}begin{$ENDIF}", 0, "{$IFDEF X}", "Directive"},
    Case{"{$IFDEF X}begin{$ENDIF}", 0, "begin", "ReservedWord"},
    Case{"(*$R+*) end", 0, "(*$R+*)", "Directive"},
    Case{"{$DEFINE A\n  B} end", 1, "  B}", "Directive"},
    Case{"{$DEFINE A\n  B} end", 1, "end", "ReservedWord"},
    Case{"{ $not a directive }", 0, "{ $not a directive }", "Comment"}));

// A doubled quote stays inside a string, and '#' with a decimal or '$' code is a Char. A string
// left open ends with its line. '$' gives Hexadecimal, while '%' and '&' give a Number. In
// "1..10", ".." is a Symbol, not part of a Float.
INSTANTIATE_TEST_SUITE_P(Literals, PascalColours, testing::Values(
    Case{"s := 'It''s'; end", 0, "'It''s'", "String"},
    Case{"s := 'It''s'; end", 0, "end", "ReservedWord"},
    Case{"s := ''''; end", 0, "''''", "String"},
    Case{"s := 'a'#13#10'b';", 0, "#13#10", "Char"},
    Case{"s := 'a'#13#10'b';", 0, "'b'", "String"},
    Case{"c := #$0D;", 0, "#$0D", "Char"},
    Case{"s := 'open\nend", 1, "end", "ReservedWord"},
    Case{"n := $FF + $a0;", 0, "$FF", "Hexadecimal"},
    Case{"n := $FF + $a0;", 0, "$a0", "Hexadecimal"},
    Case{"n := %1010 + &17;", 0, "%1010", "Number"},
    Case{"n := %1010 + &17;", 0, "&17", "Number"},
    Case{"n := 42;", 0, "42", "Number"},
    Case{"r := 1.5E-3 + 2.0 + 3e2;", 0, "1.5E-3", "Float"},
    Case{"r := 1.5E-3 + 2.0 + 3e2;", 0, "3e2", "Float"},
    Case{"a: array[1..10] of Byte;", 0, "1", "Number"},
    Case{"a: array[1..10] of Byte;", 0, "..", "Symbol"},
    Case{"x := 5 mod 2;", 0, "5", "Number"}));

// Reserved words match in any case, a leading '&' turns a reserved word into an Identifier, and
// non-ASCII letters form identifiers.
INSTANTIATE_TEST_SUITE_P(Words, PascalColours, testing::Values(
    Case{"BEGIN End; begin", 0, "BEGIN", "ReservedWord"},
    Case{"BEGIN End; begin", 0, "End", "ReservedWord"},
    Case{"procedure P; virtual; stdcall;", 0, "stdcall", "ReservedWord"},
    Case{"strict private", 0, "strict", "ReservedWord"},
    Case{"x := Nil;", 0, "Nil", "ReservedWord"},
    Case{"&begin := 1;", 0, "&begin", "Identifier"},
    Case{"Zażółć := x;", 0, "Zażółć", "Identifier"},
    Case{"Writeln(x)", 0, "Writeln", "Identifier"}));

// One row of the end-state table: a text and the state its last line must end in.
struct StateCase {
    const char *text;
    int state;
};

void PrintTo(const StateCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class PascalEndStates : public testing::TestWithParam<StateCase> {};

TEST_P(PascalEndStates, TextEndsInState)
{
    PascalHighlighter pascal;
    // tokenizeLines feeds each line's end state into the next, so the last entry holds the state
    // of the whole text.
    const std::vector<LineTokens> lines = pascal.tokenizeLines(splitLines(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(lines.back().endState, GetParam().state);
}

// The end state names whichever comment or directive is left open. A '//' comment never carries
// over, so a brace after it opens nothing.
INSTANTIATE_TEST_SUITE_P(States, PascalEndStates, testing::Values(
    StateCase{"begin end.", PascalHighlighter::Normal},
    StateCase{"{ open", PascalHighlighter::BraceComment},
    StateCase{"(* open", PascalHighlighter::ParenComment},
    StateCase{"{$IFDEF", PascalHighlighter::BraceDirective},
    StateCase{"(*$R", PascalHighlighter::ParenDirective},
    StateCase{"{ a } (* b *) { c", PascalHighlighter::BraceComment},
    StateCase{"// { not open", PascalHighlighter::Normal}));

} // namespace
