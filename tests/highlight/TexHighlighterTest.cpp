/*
 * Checks how TexHighlighter colours text through one parameterized test. Each Case gives source
 * text, a zero-based line number, a substring on that line and the attribute name expected for it.
 * The cases fall into command, comment and math suites. The multi-line cases check state carried
 * from one line to the next, such as inline math staying open across a line break.
 */
#include "HighlightTestSupport.h"

#include "highlight/TexHighlighter.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets gtest print a failing case as its text, line and needle instead of raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class TexColours : public testing::TestWithParam<Case> {};

TEST_P(TexColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    // A new highlighter for each case, so no state carries over between cases.
    TexHighlighter tex;
    // Both sides compare as std::string, so a mismatch prints the two attribute names.
    EXPECT_EQ(attributeOfText(tex, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

INSTANTIATE_TEST_SUITE_P(Commands, TexColours, testing::Values(
    Case{"\\section*{Title}", 0, "\\section", "Command"},
    Case{"\\section*{Title}", 0, "*", "Text"},
    Case{"\\section*{Title}", 0, "{", "Brace"},
    Case{"\\section*{Title}", 0, "Title", "Text"},
    Case{"\\documentclass[a4paper]{article}", 0, "[", "Bracket"},
    Case{"\\documentclass[a4paper]{article}", 0, "a4paper", "Text"},
    Case{"\\def\\my@macro#1{x}", 0, "\\my@macro", "Command"},
    Case{"\\\\ \\$ \\% \\{", 0, "\\\\", "Command"},
    Case{"\\\\ \\$ \\% \\{", 0, "\\%", "Command"},
    Case{"\\\\ \\$ \\% \\{", 0, "\\{", "Command"},
    Case{"a\\,b", 0, "\\,", "Command"},
    Case{"\\ae1", 0, "1", "Text"},
    Case{"\\ž", 0, "\\ž", "Command"},
    Case{"end \\", 0, "\\", "Command"}));

// The last case checks that a $ inside a comment opens no math, so the next line is still Text.
INSTANTIATE_TEST_SUITE_P(Comments, TexColours, testing::Values(
    Case{"text % comment $ {", 0, "% comment $ {", "Comment"},
    Case{"100\\% done", 0, "done", "Text"},
    Case{"% $ opens nothing\nx", 1, "x", "Text"}));

// The last three cases show that a blank or whitespace-only line ends open math, but a comment
// line does not.
INSTANTIATE_TEST_SUITE_P(Math, TexColours, testing::Values(
    Case{"a $x^2$ b", 0, "x^2", "Math"},
    Case{"a $x^2$ b", 0, "$", "MathShift"},
    Case{"a $x^2$ b", 0, "b", "Text"},
    Case{"$$ y $$ z", 0, "y", "Math"},
    Case{"$$ y $$ z", 0, "z", "Text"},
    Case{"$$ a $ b $$ c", 0, "b", "Math"},   // a single $ does not close display math
    Case{"$$ a $ b $$ c", 0, "c", "Text"},
    Case{"$a$$b$ c", 0, "b", "Math"},        // "$$" in inline math closes and opens again
    Case{"$a$$b$ c", 0, "c", "Text"},
    Case{"$\\alpha + {x}$", 0, "\\alpha", "Command"},
    Case{"$\\alpha + {x}$", 0, "{", "Brace"},
    Case{"a $x +\ny$ b", 1, "y", "Math"},
    Case{"a $x +\ny$ b", 1, "b", "Text"},
    Case{"\\(x\\) and \\[y\\] z", 0, "x", "Math"},
    Case{"\\(x\\) and \\[y\\] z", 0, "\\)", "MathShift"},
    Case{"\\(x\\) and \\[y\\] z", 0, "y", "Math"},
    Case{"\\(x\\) and \\[y\\] z", 0, "z", "Text"},
    Case{"costs \\$5 $x$", 0, "5", "Text"},
    Case{"$ open\n\nafter", 2, "after", "Text"},   // a blank line ends the formula
    Case{"$ open\n   \nafter", 2, "after", "Text"},
    Case{"$ open\n% note\nstill", 2, "still", "Math"}));

} // namespace
