// The snippet rules of the side panels: where a snippet splits, what a tree
// click puts in and where the caret lands, and the PHP list's two steps.
#include "panels/SnippetText.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char16_t *snippet;
    const char16_t *before;
    const char16_t *after;
};

TEST(SnippetText, SplitsAtTheFirstBarAndDropsWhatFollowsASecond)
{
    const SplitCase cases[] = {
        {u"<b>|</b>", u"<b>", u"</b>"},
        {u"<br>", u"<br>", u""},                 // no bar: all before
        {u"|x", u"", u"x"},
        {u"x|", u"x", u""},
        {u"a|b|c", u"a", u"b"},                   // after a second bar: dropped
        {u"a||c", u"a", u""},
        {u"<?php\r\n|\r\n?>", u"<?php\r\n", u"\r\n?>"},
        {u"", u"", u""},
    };
    for (const SplitCase &c : cases) {
        const SnippetText::Parts parts = SnippetText::split(QString::fromUtf16(c.snippet));
        EXPECT_EQ(parts.before, QString::fromUtf16(c.before)) << QString::fromUtf16(c.snippet).toStdString();
        EXPECT_EQ(parts.after, QString::fromUtf16(c.after)) << QString::fromUtf16(c.snippet).toStdString();
    }
}

struct TreeCase {
    const char16_t *snippet;
    const char16_t *selection;
    const char16_t *text;
    qsizetype caret;
};

TEST(SnippetText, TreeClickPutsTheSelectionBetweenThePartsWithTheCaretAfterIt)
{
    const TreeCase cases[] = {
        {u"<b>|</b>", u"abc", u"<b>abc</b>", 6},          // caret before the closing tag
        {u"color: |;", u"", u"color: ;", 7},              // empty value, before ";"
        {u"<br>", u"zaznaczenie", u"<br>zaznaczenie", 15},// childless tag: caret at the end
        {u"<br>", u"", u"<br>", 4},
        {u"href=\"|\"", u"ą", u"href=\"ą\"", 7},
        // An after part with a line break: the caret still stands right
        // after the selection, not somewhere along the last line.
        {u"<p>|\r\n</p>", u"x", u"<p>x\r\n</p>", 4},
        {u"a|b|ignored", u"S", u"aSb", 2},
    };
    for (const TreeCase &c : cases) {
        const Markup m = SnippetText::treeInsertion(QString::fromUtf16(c.snippet),
                                                    QString::fromUtf16(c.selection));
        EXPECT_EQ(m.text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.snippet).toStdString();
        EXPECT_EQ(m.caret, c.caret) << QString::fromUtf16(c.snippet).toStdString();
    }
}

TEST(SnippetText, PhpListPutsTheBeforePartFirstThenTheSelectionAndTheAfterPart)
{
    const struct {
        const char16_t *snippet, *selection, *first, *second;
    } cases[] = {
        {u"echo '|';", u"x", u"echo '", u"x';"},
        {u"<?php\r\n|\r\n?>", u"blok\r\ntekstu", u"<?php\r\n", u"blok\r\ntekstu\r\n?>"},
        // No bar: the snippet whole, then the selection again after it.
        {u"$a = 1;\r\n", u"sel", u"$a = 1;\r\n", u"sel"},
        {u"echo '|';", u"", u"echo '", u"';"},
    };
    for (const auto &c : cases) {
        const SnippetText::TwoSteps steps =
            SnippetText::phpInsertion(QString::fromUtf16(c.snippet), QString::fromUtf16(c.selection));
        EXPECT_EQ(steps.first, QString::fromUtf16(c.first));
        EXPECT_EQ(steps.second, QString::fromUtf16(c.second));
    }
}

} // namespace
