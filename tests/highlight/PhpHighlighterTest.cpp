/*
 * Checks the PHP highlighter on whole files: text outside the PHP tags is Html, the tags are
 * PhpTag, and the code between them follows PHP's rules. Each Case gives a text, a line, a needle
 * and the attribute expected there, coloured by a fresh PhpHighlighter. The suites cover how a
 * text starts, comments and strings that run over lines or past "?>", variables in interpolated
 * strings, heredocs and nowdocs, keywords and numbers. A last test reads raw end states to show
 * that an open heredoc's state records its own label.
 */
#include "HighlightTestSupport.h"

#include "highlight/PhpHighlighter.h"

#include <gtest/gtest.h>

namespace {

// One row of the colour table; a needle that spans several attributes is reported as "mixed A,B".
struct Case {
    const char *text; // lines separated by \n
    int line;
    const char *needle;
    const char *attribute;
};

// Lets gtest name a failing row by its text, line and needle.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << '"' << c.text << "\" line " << c.line << " \"" << c.needle << '"';
}

class PhpColours : public testing::TestWithParam<Case> {};

TEST_P(PhpColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    // A new highlighter per row keeps rows independent, since a heredoc's label lives in the
    // highlighter's state numbers.
    PhpHighlighter php;
    EXPECT_EQ(attributeOfText(php, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// Text outside the blocks, and how a text starts.
INSTANTIATE_TEST_SUITE_P(Blocks, PhpColours, testing::Values(
    Case{"<html>\n<p>it's \"x\" if</p>\n<?php if", 1, "<p>it's \"x\" if</p>", "Html"},
    Case{"<html>\n<p>it's \"x\" if</p>\n<?php if", 2, "<?php", "PhpTag"},
    Case{"<html>\n<p>it's \"x\" if</p>\n<?php if", 2, "if", "ReservedWord"},
    Case{"<?php\nif ($a) ?> <b>if</b> <?php else", 1, " <b>if</b> ", "Html"},
    Case{"<?php\nif ($a) ?> <b>if</b> <?php else", 1, "else", "ReservedWord"},
    Case{"<?php\nif ($a) ?> <b>if</b> <?php else", 1, "?>", "PhpTag"},
    Case{"<p><?= $x ?></p>", 0, "<?=", "PhpTag"},
    Case{"<p><?= $x ?></p>", 0, "$x", "Variable"},
    Case{"<p><?= $x ?></p>", 0, "</p>", "Html"},
    Case{"<p><? echo 1 ?></p>", 0, "echo", "ReservedWord"},
    Case{"<?xml version=\"1.0\"?>\n<?phpx", 0, "<?xml version=\"1.0\"?>", "Html"},
    Case{"<p>\n<?phpx echo", 1, "echo", "Html"},
    Case{"<?PHP echo 1;", 0, "echo", "ReservedWord"},
    Case{"\n  \necho $a;", 2, "echo", "ReservedWord"},       // blank lines leave the start undecided
    Case{"\n  \n<p>echo</p>", 2, "<p>echo</p>", "Html"},
    Case{" echo 1; ?>", 0, "echo", "ReservedWord"},          // code: the part the multi-highlighter hands over
    Case{"$a = 1;\n<b>", 1, "<b>", "mixed Symbol,Identifier"}, // a '<' starts text on the first line only
    Case{"<<<EOT\nx\nEOT;", 0, "<<<EOT", "String"}));

// A "//" or "#" comment ends at "?>", which then closes the code. "#[" starts an attribute, not a
// comment, while a block comment runs past "?>" and over lines.
INSTANTIATE_TEST_SUITE_P(Comments, PhpColours, testing::Values(
    Case{"<?php // note ?> <b>", 0, "// note ", "Comment"},
    Case{"<?php // note ?> <b>", 0, "?>", "PhpTag"},
    Case{"<?php // note ?> <b>", 0, "<b>", "Html"},
    Case{"<?php # note\necho", 1, "echo", "ReservedWord"},
    Case{"<?php # note\necho", 0, "# note", "Comment"},
    Case{"<?php #[Attr] class", 0, "Attr", "Identifier"},
    Case{"<?php #[Attr] class", 0, "class", "ReservedWord"},
    Case{"<?php /* a ?>\n b */ echo", 1, " b */", "Comment"},
    Case{"<?php /* a ?>\n b */ echo", 1, "echo", "ReservedWord"}));

// Single-quoted strings take no variables and run past "?>" and line breaks. In double quotes and
// backticks, a "$name" with an index, a "->" member or braces is a Variable. An escaped "\\$", or
// a '$' not followed by a name, stays String.
INSTANTIATE_TEST_SUITE_P(Strings, PhpColours, testing::Values(
    Case{"<?php $s = 'a $b \\' c'; if", 0, "'a $b \\' c'", "String"},
    Case{"<?php $s = 'a $b \\' c'; if", 0, "if", "ReservedWord"},
    Case{"<?php $s = 'a\n?> b'; if", 1, "?> b'", "String"},
    Case{"<?php $s = 'a\n?> b'; if", 1, "if", "ReservedWord"},
    Case{"<?php $s = \"a $b c\";", 0, "$b", "Variable"},
    Case{"<?php $s = \"a $b c\";", 0, "a ", "String"},
    Case{"<?php $s = \"a $b[1] c\";", 0, "$b[1]", "Variable"},
    Case{"<?php $s = \"a $b->c d\";", 0, "$b->c", "Variable"},
    Case{"<?php $s = \"a {$b->c[0]} d\";", 0, "{$b->c[0]}", "Variable"},
    Case{"<?php $s = \"a ${b} d\";", 0, "${b}", "Variable"},
    Case{"<?php $s = \"a \\$b d\";", 0, "\\$b", "String"},
    Case{"<?php $s = \"a \\\" $b\"; if", 0, "if", "ReservedWord"},
    Case{"<?php $s = \"a\nb $c\n\"; if", 1, "$c", "Variable"},
    Case{"<?php $s = \"a\nb $c\n\"; if", 2, "if", "ReservedWord"},
    Case{"<?php $s = `ls $d`;", 0, "$d", "Variable"},
    Case{"<?php $s = \"12 $ 5\";", 0, "\"12 $ 5\"", "String"}));

// A heredoc closes at its label at the start of a line, even if indented, but only when no further
// name characters follow, so "EOTX" does not close "EOT". The label may be double-quoted, single
// quotes make a nowdoc with no variables, and a space after "<<<" is allowed.
INSTANTIATE_TEST_SUITE_P(HeredocAndNowdoc, PhpColours, testing::Values(
    Case{"<?php\n$s = <<<EOT\n  a $b if\n  EOT;\nif", 2, "$b", "Variable"},
    Case{"<?php\n$s = <<<EOT\n  a $b if\n  EOT;\nif", 2, " if", "String"},
    Case{"<?php\n$s = <<<EOT\n  a $b if\n  EOT;\nif", 3, "EOT", "String"},
    Case{"<?php\n$s = <<<EOT\n  a $b if\n  EOT;\nif", 3, ";", "Symbol"},
    Case{"<?php\n$s = <<<EOT\n  a $b if\n  EOT;\nif", 4, "if", "ReservedWord"},
    Case{"<?php\n$s = <<<\"EOT\"\nEOTX $b\nEOT\nif", 2, "EOTX ", "String"}, // a longer word closes nothing
    Case{"<?php\n$s = <<<\"EOT\"\nEOTX $b\nEOT\nif", 4, "if", "ReservedWord"},
    Case{"<?php\n$s = <<<'EOT'\n a $b ?>\nEOT, 1);", 2, " a $b ?>", "String"},
    Case{"<?php\n$s = <<<'EOT'\n a $b ?>\nEOT, 1);", 3, "1", "Number"},
    Case{"<?php\n$s = <<< EOT\nx\nEOT;", 2, "x", "String"},
    Case{"<?php $a <<<EOT x", 0, "<<<", "Symbol"})); // not alone on its line: no heredoc

// Keywords match in any case, except after "->" or "?->", where the same words are member names.
INSTANTIATE_TEST_SUITE_P(Words, PhpColours, testing::Values(
    Case{"<?php enum Suit {}", 0, "enum", "ReservedWord"},
    Case{"<?php $r = match($x) {};", 0, "match", "ReservedWord"},
    Case{"<?php readonly class A {}", 0, "readonly", "ReservedWord"},
    Case{"<?php $f = fn($x) => $x;", 0, "fn", "ReservedWord"},
    Case{"<?php FUNCTION f() { RETURN NULL; }", 0, "RETURN", "ReservedWord"},
    Case{"<?php $this->list = $o?->class;", 0, "list", "Identifier"},
    Case{"<?php $this->list = $o?->class;", 0, "class", "Identifier"},
    Case{"<?php $this->list = $o?->class;", 0, "$this", "Variable"},
    Case{"<?php $$name = 1;", 0, "$$name", "Variable"},
    Case{"<?php $n = 0x1F + 0b101 + 0o17 + 1_000 + 1.5e3 + .5;", 0, "0x1F", "Number"},
    Case{"<?php $n = 0x1F + 0b101 + 0o17 + 1_000 + 1.5e3 + .5;", 0, "1_000", "Number"},
    Case{"<?php $n = 0x1F + 0b101 + 0o17 + 1_000 + 1.5e3 + .5;", 0, "1.5e3", "Number"},
    Case{"<?php $n = 0x1F + 0b101 + 0o17 + 1_000 + 1.5e3 + .5;", 0, ".5", "Number"},
    Case{"<?php $zażółć = Foo\\Bar::baz();", 0, "$zażółć", "Variable"}));

TEST(PhpHeredoc, LabelsKeepTheirOwnEnds)
{
    // Two heredocs open at once in two documents: each state names its own
    // label, so each closes only at its own.
    PhpHighlighter php;
    // Starting each line from InCode has it tokenized as PHP code, the state a text has after
    // "<?php".
    const int first = php.tokenize(u"<<<ONE", PhpHighlighter::InCode).endState;
    const int second = php.tokenize(u"<<<TWO", PhpHighlighter::InCode).endState;
    EXPECT_NE(first, second);
    // The low four bits hold InHeredoc; the bits above tell the two labels apart.
    EXPECT_EQ(first & 0xF, PhpHighlighter::InHeredoc);
    // "TWO;" inside ONE's heredoc closes nothing, so the state comes back unchanged.
    EXPECT_EQ(php.tokenize(u"TWO;", first).endState, first);
    EXPECT_EQ(php.tokenize(u"ONE;", first).endState, PhpHighlighter::InCode);
    // Leading spaces before the label still close the heredoc, even without a following ';'.
    EXPECT_EQ(php.tokenize(u"  TWO", second).endState, PhpHighlighter::InCode);
    // Quoting the label in single quotes gives a nowdoc instead of a heredoc.
    EXPECT_EQ(php.tokenize(u"<<<'ONE'", PhpHighlighter::InCode).endState & 0xF, PhpHighlighter::InNowdoc);
}

} // namespace
