/*
 * Checks the Fortran highlighter by tokenizing short samples and comparing the attribute that
 * covers a given substring with an expected storage name. Each row gives a text, a line index into
 * it, a needle looked up first in that line, and the name. attributeOfText tokenizes every line
 * from state 0, so a string continued from an earlier line shapes the checked line. The suites
 * cover fixed-form column one, continuation columns and strings, literals and keywords. A last
 * test reads the state that tokenize returns for single lines.
 */
#include "HighlightTestSupport.h"

#include "highlight/FortranHighlighter.h"

#include <gtest/gtest.h>

namespace {

// One parameter row. Every pointer is a UTF-8 literal that the test converts with
// QString::fromUtf8.
struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets gtest print a failing row as its text, line and needle rather than as raw pointers. The
// expected attribute is left out because EXPECT_EQ already prints both sides.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class FortranColours : public testing::TestWithParam<Case> {};

TEST_P(FortranColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    FortranHighlighter fortran;
    // A result of "missing" means the line or the needle was not found. A result of "mixed ..."
    // means the needle spans more than one attribute.
    EXPECT_EQ(attributeOfText(fortran, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// Column 1 of fixed form against free-form statements that start there.
INSTANTIATE_TEST_SUITE_P(ColumnOne, FortranColours, testing::Values(
    Case{"C     PROGRAM X", 0, "C     PROGRAM X", "Comment"},
    Case{"c23456789", 0, "c23456789", "Comment"},
    Case{"CCCCCC", 0, "CCCCCC", "Comment"},
    Case{"C", 0, "C", "Comment"},
    Case{"* star", 0, "* star", "Comment"},
    Case{"Compute the sum", 0, "Compute the sum", "Comment"},
    Case{"call solve(x)", 0, "call", "ReservedWord"},
    Case{"CALL SOLVE", 0, "CALL", "ReservedWord"},
    Case{"contains", 0, "contains", "ReservedWord"},
    Case{"character(len=5) :: s", 0, "character", "ReservedWord"},
    Case{"complex*16 z", 0, "complex", "ReservedWord"},
    Case{"c = a + b", 0, "c", "Identifier"},
    Case{"count(i) = 0", 0, "count", "Identifier"},
    Case{"cx%re = 1.0", 0, "cx", "Identifier"},
    Case{"c(1) is the first element", 0, "c(1) is the first element", "Comment"},
    Case{"c if (a == b) then", 0, "c if (a == b) then", "Comment"},
    Case{"! free comment", 0, "! free comment", "Comment"},
    Case{"      X = 1  ! trailing", 0, "! trailing", "Comment"},
    Case{"      CALL X", 0, "CALL", "ReservedWord"},
    Case{"#ifdef DEBUG", 0, "#ifdef DEBUG", "Preprocessor"}));

// Column six after five blanks marks a continuation for '&', '1' and '$' but not for '0'. A string
// runs on to the next line only when its line ends with '&' while the string is still open.
INSTANTIATE_TEST_SUITE_P(Continuation, FortranColours, testing::Values(
    Case{"     &    + Y", 0, "&", "Symbol"},
    Case{"     1    + Y", 0, "1", "Symbol"},
    Case{"     $    + Y", 0, "$", "Symbol"},
    Case{"     0    + Y", 0, "0", "Number"},       // '0' continues nothing
    Case{"     10 continue", 0, "10", "Number"},  // a label in free form
    Case{"     x = 1", 0, "x", "Identifier"},     // free form indented by five
    Case{"  x = a + &", 0, "&", "Symbol"},
    Case{"s = 'one &\n  & two' // x", 1, "  & two'", "String"},
    Case{"s = 'one &\n  & two' // x", 1, "x", "Identifier"},
    Case{"s = \"one &\n two\"", 1, " two\"", "String"},
    Case{"s = 'open\nx", 1, "x", "Identifier"},   // no '&': the string ends with its line
    Case{"s = 'a' // &\nx", 1, "x", "Identifier"}));

// A doubled quote inside a string is part of the string. Row by row, a digit before '.eq.' stays a
// lone Number, while '.5' and '3.' are numbers. Only a dotted word the highlighter knows is
// reserved; 'a.cross.b' leaves its dots as Symbol.
INSTANTIATE_TEST_SUITE_P(Literals, FortranColours, testing::Values(
    Case{"s = 'It''s' // t", 0, "'It''s'", "String"},
    Case{"s = \"say \"\"hi\"\"\"", 0, "\"say \"\"hi\"\"\"", "String"},
    Case{"s = '! no comment'", 0, "'! no comment'", "String"},
    Case{"x = 1.0d0", 0, "1.0d0", "Number"},
    Case{"x = 1.0e-3_dp", 0, "1.0e-3_dp", "Number"},
    Case{"x = 1.5D+300", 0, "1.5D+300", "Number"},
    Case{"x = .5 + 3.", 0, ".5", "Number"},
    Case{"x = .5 + 3.", 0, "3.", "Number"},
    Case{"n = 42_8", 0, "42_8", "Number"},
    Case{"n = b'1010' + Z\"FF\"", 0, "b'1010'", "Number"},
    Case{"n = b'1010' + Z\"FF\"", 0, "Z\"FF\"", "Number"},
    Case{"if (1.eq.2) x", 0, "1", "Number"},        // "1." would swallow the operator
    Case{"if (1.eq.2) x", 0, ".eq.", "ReservedWord"},
    Case{"if (a .AND. .NOT. b) x", 0, ".AND.", "ReservedWord"},
    Case{"l = .true.", 0, ".true.", "ReservedWord"},
    Case{"y = a.cross.b", 0, ".", "Symbol"}));

// Keywords match in any case. Non-ASCII letters such as those in 'zażółć' still form one
// identifier.
INSTANTIATE_TEST_SUITE_P(Words, FortranColours, testing::Values(
    Case{"  END SUBROUTINE", 0, "SUBROUTINE", "ReservedWord"},
    Case{"  integer, intent(in) :: n", 0, "intent", "ReservedWord"},
    Case{"  do concurrent (i = 1:n)", 0, "concurrent", "ReservedWord"},
    Case{"  submodule (m) s", 0, "submodule", "ReservedWord"},
    Case{"  Real(8) :: zażółć", 0, "Real", "ReservedWord"},
    Case{"  Real(8) :: zażółć", 0, "zażółć", "Identifier"},
    Case{"  x = y ** 2", 0, "**", "Symbol"}));

TEST(FortranHighlighter, OnlyContinuedStringsRunOn)
{
    FortranHighlighter fortran;
    // endState is the state the next line starts in. An open quote followed by '&' carries that
    // quote's kind, even with blanks after the '&'.
    EXPECT_EQ(fortran.tokenize(u"s = 'a &", 0).endState, FortranHighlighter::SingleQuoted);
    EXPECT_EQ(fortran.tokenize(u"s = \"a &  ", 0).endState, FortranHighlighter::DoubleQuoted);
    // Starting inside a single-quoted string, the line continues it, and its trailing '&'
    // continues it again.
    EXPECT_EQ(fortran.tokenize(u"&b &", FortranHighlighter::SingleQuoted).endState, FortranHighlighter::SingleQuoted);
    // A '&' after code continues only the statement, not a string. A '&' inside a column-one
    // comment continues nothing.
    EXPECT_EQ(fortran.tokenize(u"x = a + &", 0).endState, FortranHighlighter::Normal);
    EXPECT_EQ(fortran.tokenize(u"C comment '&", 0).endState, FortranHighlighter::Normal);
}

} // namespace
