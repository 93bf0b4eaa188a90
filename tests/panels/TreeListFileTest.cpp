// The list files pHTML.lst and pCSS.lst: a tree goes out and comes back the
// same, and a damaged file is told from a good one.
#include "panels/SnippetTree.h"
#include "panels/TreeListFile.h"

#include <gtest/gtest.h>

namespace {

// Builds a node with children given last, so leaves need only four arguments; an icon of -1 is
// written with no number, as the expected bytes in WritesReadableUtf8Lines show.
SnippetNode node(const QString &text, int icon, bool expanded, bool divider,
                 SnippetForest children = {})
{
    // Aggregate initialisation, so the argument order must follow the member order: text, icon,
    // expanded, divider, children.
    return SnippetNode{text, icon, expanded, divider, std::move(children)};
}

// Three levels, dividers, expanded and collapsed items, pictures and none,
// and texts that need escaping.
SnippetForest sample()
{
    // The leaf at depth two carries icon 12, so a picture number of more than one digit is written
    // and read back too.
    return {
        node(QStringLiteral("<a |></a>"), 0, true, false,
             {node(QStringLiteral("href=\"|\""), 2, false, false),
              node(QStringLiteral("deep"), -1, true, false,
                   {node(QStringLiteral("leaf"), 12, false, true)})}),
        node(QStringLiteral("<br>"), 1, false, true),
        node(QStringLiteral("tab\there\\back\r\nline ąęśżźćńół ✓"), -1, false, false),
        node(QStringLiteral(" leading space and trailing "), -1, false, true),
        node(QString(), -1, false, false),
        node(QStringLiteral("end"), -1, false, false), // the trailer's word as a text
    };
}

TEST(TreeListFile, TreesComeBackAsTheyWent)
{
    // The empty forest is included, so a file holding no items must also come back equal.
    for (const SnippetForest &tree :
         {sample(), SnippetTrees::builtInHtml(), SnippetTrees::builtInCss(), SnippetForest{}}) {
        QString error;
        const auto back = TreeListFile::read(TreeListFile::write(tree), &error);
        // ASSERT stops this test here, so the dereference below never touches an empty optional.
        ASSERT_TRUE(back.has_value()) << error.toStdString();
        EXPECT_EQ(*back, tree);
    }
}

TEST(TreeListFile, WritesReadableUtf8Lines)
{
    const SnippetForest tree{node(QStringLiteral("<a |></a>"), 0, false, true,
                                  {node(QStringLiteral("name=\"|\""), 2, true, false)}),
                             node(QStringLiteral("zażółć"), -1, true, false)};
    // Worked line: the first node is collapsed ('-'), a divider ('_') and has icon 0, giving "-_0
    // "; its expanded child with icon 2 gets one tab and "+2 "; the last node, expanded with icon
    // -1, gets "+ " and its text as raw UTF-8 bytes.
    EXPECT_EQ(TreeListFile::write(tree),
              QByteArray("kalvero-snippet-tree 1\n"
                         "-_0 <a |></a>\n"
                         "\t+2 name=\"|\"\n"
                         "+ za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\n"
                         "end\n"));
}

TEST(TreeListFile, TakesLinesEndedByCrLf)
{
    QString error;
    // Each line ends in CRLF, and the expected texts below have no trailing '\r', so the reader
    // must drop the whole line ending.
    const auto tree = TreeListFile::read("kalvero-snippet-tree 1\r\n-_ a\r\n\t+ b\r\nend\r\n", &error);
    ASSERT_TRUE(tree.has_value()) << error.toStdString();
    EXPECT_EQ(*tree, (SnippetForest{node(QStringLiteral("a"), -1, false, true,
                                         {node(QStringLiteral("b"), -1, true, false)})}));
}

TEST(TreeListFile, DamagedFilesAreRefusedWithTheirReason)
{
    // The reason is matched as a substring of the error, so the message may carry more words
    // around it.
    const struct {
        const char *name;
        QByteArray data;
        const char16_t *reason;
    } cases[] = {
        {"empty", QByteArray(), u"nagłówka"},
        {"other header", "kalvero-snippet-tree 2\nend\n", u"nagłówka"},
        {"binary", QByteArray("\x00\x01\x02\xff", 4), u"UTF-8"},
        {"not utf-8", "kalvero-snippet-tree 1\n- \xe6le\nend\n", u"UTF-8"},
        {"cut short", "kalvero-snippet-tree 1\n- a\n\t- b\n", u"urwany"},
        {"cut in a line", "kalvero-snippet-tree 1\n- a\n\t- b", u"urwany"},
        {"child without parent", "kalvero-snippet-tree 1\n\t- a\nend\n", u"wiersz 2: element bez rodzica"},
        {"two levels down", "kalvero-snippet-tree 1\n- a\n\t\t- b\nend\n", u"wiersz 3: element bez rodzica"},
        {"no flags", "kalvero-snippet-tree 1\nabc\nend\n", u"wiersz 2: brak spacji"},
        {"bad state", "kalvero-snippet-tree 1\n* a\nend\n", u"wiersz 2: złe znaczniki"},
        {"bad picture", "kalvero-snippet-tree 1\n-x a\nend\n", u"wiersz 2: złe znaczniki"},
        {"huge picture", "kalvero-snippet-tree 1\n-99999999999 a\nend\n", u"wiersz 2: złe znaczniki"},
        {"bad escape", "kalvero-snippet-tree 1\n- a\\q\nend\n", u"wiersz 2: zły znak"},
        {"lone backslash", "kalvero-snippet-tree 1\n- a\\\nend\n", u"wiersz 2: zły znak"},
        {"text after end", "kalvero-snippet-tree 1\n- a\nend\n- b\n", u"wiersz 4: tekst za końcem"},
    };
    for (const auto &c : cases) {
        QString error;
        // On failure read gives an empty optional and writes the reason through the error pointer.
        EXPECT_FALSE(TreeListFile::read(c.data, &error).has_value()) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf16(c.reason))) << c.name << ": " << error.toStdString();
    }
}

TEST(BuiltInTrees, HoldTheirItemsInOrder)
{
    const SnippetForest html = SnippetTrees::builtInHtml();
    ASSERT_EQ(html.size(), 91);
    EXPECT_EQ(html.first().text, QStringLiteral("<a |></a>"));
    EXPECT_EQ(html.first().children.size(), 2);
    EXPECT_EQ(html.first().children.at(1).text, QStringLiteral("name=\"|\""));
    EXPECT_EQ(html.at(5).text, QStringLiteral("<area>"));
    EXPECT_EQ(html.at(13).text, QStringLiteral("<br>"));
    EXPECT_EQ(html.at(34).text, QStringLiteral("<h1>|</h1>"));
    EXPECT_EQ(html.at(39).text, QStringLiteral("<h6>|</h6>"));
    EXPECT_EQ(html.last().text, QStringLiteral("<var>|</var>"));
    // The table item is found by its text, and then its last child and the item just before it are
    // pinned.
    const auto table = std::find_if(html.begin(), html.end(), [](const SnippetNode &n) {
        return n.text == QStringLiteral("<table |></table>");
    });
    ASSERT_NE(table, html.end());
    EXPECT_EQ(table->children.last().text, QStringLiteral("cellspacing=\"|\""));
    EXPECT_EQ(std::prev(table)->text, QStringLiteral("<sup>|</sup>"));
    // Every tag, alone or with its closing tag, has its picture.
    for (const SnippetNode &n : html)
        EXPECT_EQ(n.icon, n.text.contains(u'|') ? 0 : 1) << n.text.toStdString();

    const SnippetForest css = SnippetTrees::builtInCss();
    // Index i of this list must match top-level item i, and text-align appears twice in it, so the
    // size check below counts both.
    const QStringList topLevel = QStringLiteral(
        "azimuth background border text-align bottom caption-side clear clip color content counter-increment counter-reset cue cursor direction display elevation empty-cells float font height left letter-spacing line-height list-style margin marker-offset marks max-height max-width min-height min-width orphans outline overflow padding page page-break-after page-break-before page-break-inside pause pause-after pause-before pitch pitch-range play-during position quotes richness right size speak speak-header speak-numeral speak-punctuation speech-rate stress table-layout text-align text-decoration text-indent text-shadow text-transform top unicode-bidi vertical-align visibility voice-family volume white-space widows word-spacing width z-index").split(u' ');
    ASSERT_EQ(css.size(), topLevel.size());
    for (int i = 0; i < css.size(); ++i)
        EXPECT_EQ(css.at(i).text, topLevel.at(i) + QStringLiteral(": |;"));
    EXPECT_EQ(css.first().text, QStringLiteral("azimuth: |;"));
    const SnippetNode &border = css.at(2);
    EXPECT_EQ(border.text, QStringLiteral("border: |;"));
    ASSERT_EQ(border.children.size(), 9);
    // This reaches three levels down: border, then its second child, then that child's third
    // child.
    EXPECT_EQ(border.children.at(1).children.at(2).text, QStringLiteral("border-right-width: |;"));
    // Index 3 is the first text-align; its second child has a fixed value in place of the '|'
    // mark.
    EXPECT_EQ(css.at(3).children.at(1).text, QStringLiteral("text-align: center;"));
    // text-align comes twice: once with its values, once alone near the end.
    EXPECT_EQ(std::count_if(css.begin(), css.end(),
                            [](const SnippetNode &n) { return n.text == QStringLiteral("text-align: |;"); }),
              2);
    EXPECT_EQ(css.last().text, QStringLiteral("z-index: |;"));
    // Only the top-level items are checked for line breaks.
    for (const SnippetNode &n : css)
        EXPECT_FALSE(n.text.contains(u'\n'));
}

} // namespace
