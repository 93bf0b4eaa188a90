// The tag scanner: a tag text split into name and attributes, the walk from
// tag to tag, and the tag around a caret.
#include "html/HtmlParser.h"
#include "html/TagSelection.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

struct TagTextCase {
    const char *text;
    const char *name;
    QStringList params;
};

class TagText : public testing::TestWithParam<TagTextCase> {};

TEST_P(TagText, SplitsIntoNameAndAttributes)
{
    TTag tag;
    tag.Params = {QStringLiteral("left over")};
    tag.SetTagText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(tag.Name, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(tag.Params, GetParam().params);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TagText,
    testing::Values(
        TagTextCase{"a href=\"x y.html\" target=_blank", "a", {"href=\"x y.html\"", "target=_blank"}},
        TagTextCase{"img src='it\"s.gif' /", "img", {"src='it\"s.gif'", "/"}},
        TagTextCase{"a title=\"it's\"", "a", {"title=\"it's\""}},
        TagTextCase{"p", "p", {}},
        TagTextCase{"", "", {}},
        TagTextCase{" ", "", {}},
        // Only a space ends the name.
        TagTextCase{"body\r\nbgcolor=red", "body\r\nbgcolor=red", {}},
        TagTextCase{"td\twidth=1 nowrap", "td\twidth=1", {"nowrap"}},
        // A closing quote ends an attribute even with no space after it.
        TagTextCase{"x a=\"1\"b=\"2\"", "x", {"a=\"1\"", "b=\"2\""}},
        // Spaces around "=" split the attribute.
        TagTextCase{"x a = 1", "x", {"a", "=", "1"}},
        // Runs of spaces and line breaks around attributes are dropped.
        TagTextCase{"x   a=1 \r\n b=2  ", "x", {"a=1", "b=2"}},
        // An unclosed quote runs to the end.
        TagTextCase{"x a=\"1 b=2", "x", {"a=\"1 b=2"}},
        TagTextCase{"x a='1 b=\"2\" c", "x", {"a='1 b=\"2\" c"}},
        // Duplicates stay, in order.
        TagTextCase{"font color=red color=blue", "font", {"color=red", "color=blue"}},
        // Polish letters and a value in quotes with the name outside them.
        TagTextCase{"img alt=\"Żółw\" src=Tło.png", "img", {"alt=\"Żółw\"", "src=Tło.png"}}));

TEST(TagName, UpperNameTurnsOnlyAsciiLetters)
{
    TTag tag;
    tag.SetTagText(QStringLiteral("bOdy x=1"));
    EXPECT_EQ(tag.UpperName(), QStringLiteral("BODY"));
    tag.SetTagText(QStringLiteral("żaba-1"));
    EXPECT_EQ(tag.UpperName(), QStringLiteral("żABA-1"));
    tag.SetTagText(QStringLiteral("body\r\nbgcolor=red"));
    EXPECT_NE(tag.UpperName(), QStringLiteral("BODY"));
}

struct Found {
    QString name;
    qsizetype tagStart;
    QStringList params;
    bool operator==(const Found &) const = default;
};

QList<Found> walk(const QString &text)
{
    THtmlParser parser;
    parser.SetText(text);
    QList<Found> found;
    while (parser.NextTag()) {
        const TTag *tag = parser.CurrentTag();
        if (!tag)
            return found;
        found.append({tag->Name, parser.TagStart(), tag->Params});
    }
    EXPECT_EQ(parser.CurrentTag(), nullptr);
    EXPECT_EQ(parser.TagStart(), 0);
    return found;
}

TEST(NextTag, WalksFromTagToTag)
{
    EXPECT_EQ(walk(QStringLiteral("x<b>y</b>")),
              (QList<Found>{{"b", 2, {}}, {"/b", 6, {}}}));
    EXPECT_EQ(walk(QStringLiteral("a < b")), QList<Found>{});
    EXPECT_EQ(walk(QString()), QList<Found>{});
    // A tag at the very start, and one that starts right after the last.
    EXPECT_EQ(walk(QStringLiteral("<p><br />")), (QList<Found>{{"p", 1, {}}, {"br", 4, {"/"}}}));
    // A ">" in a quoted value ends the tag early; brackets in comments count.
    EXPECT_EQ(walk(QStringLiteral("<a title=\"1>2\">")),
              (QList<Found>{{"a", 1, {"title=\"1"}}}));
    EXPECT_EQ(walk(QStringLiteral("<!-- <b> -->")),
              (QList<Found>{{"!--", 1, {"<b"}}, {"b", 6, {}}}));
    // A "<" inside a tag starts the next one.
    EXPECT_EQ(walk(QStringLiteral("<a<b>")), (QList<Found>{{"a<b", 1, {}}, {"b", 3, {}}}));
}

TEST(NextTag, AfterTheLastTagStaysAtTheEnd)
{
    THtmlParser parser;
    parser.SetText(QStringLiteral("x<b>y"));
    EXPECT_EQ(parser.ScanPos(), 0);
    EXPECT_EQ(parser.CurrentTag(), nullptr);
    ASSERT_TRUE(parser.NextTag());
    EXPECT_EQ(parser.ScanPos(), 2);
    EXPECT_FALSE(parser.NextTag());
    EXPECT_EQ(parser.ScanPos(), 5);
    EXPECT_FALSE(parser.NextTag());
    EXPECT_EQ(parser.CurrentTag(), nullptr);

    // Empty text: false, and nothing moves.
    parser.SetText(QString());
    EXPECT_FALSE(parser.NextTag());
    EXPECT_EQ(parser.ScanPos(), 0);
}

TEST(NextTag, FindsTheFirstBodyTagLikeTheBodyEditor)
{
    THtmlParser parser;
    parser.SetText(QStringLiteral("<html><!-- body --><BODY text=red><body link=blue>"));
    const TTag *body = nullptr;
    while (parser.NextTag())
        if (parser.CurrentTag()->UpperName() == QStringLiteral("BODY")) {
            body = parser.CurrentTag();
            break;
        }
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Params, QStringList{QStringLiteral("text=red")});
}

// The text with "|" at the caret; the answer as the selected text.
struct AroundCase {
    const char *text;
    const char *selected; // "" when nothing is selected
    qsizetype begin;      // where the selection (or the empty one) starts
};

class Around : public testing::TestWithParam<AroundCase> {};

TEST_P(Around, SelectsTheTagAroundTheCaret)
{
    QByteArray text = GetParam().text;
    const qsizetype caret = text.indexOf('|');
    text.remove(caret, 1);
    const TagSelection::Range range = TagSelection::around(text, caret);
    EXPECT_EQ(text.mid(range.begin, range.end - range.begin), QByteArray(GetParam().selected));
    EXPECT_EQ(range.begin, GetParam().begin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Around,
    testing::Values(
        AroundCase{"<b>te|xt</b>", "<b>", 0},
        AroundCase{"<b>text</b>|", "</b>", 7},
        AroundCase{"<b>|", "<b>", 0},
        // The "<" after the caret does not count.
        AroundCase{"<b>x|<i>", "<b>", 0},
        AroundCase{"<a hr|ef=\"x\">", "<a href=\"x\">", 0},
        // A tag over several lines.
        AroundCase{"x<a\r\nhr|ef=1\r\n>y", "<a\r\nhref=1\r\n>", 1},
        // No "<" before the caret: from the caret to the end of the next ">".
        AroundCase{"ab|c> <d>", "c>", 2},
        AroundCase{"|<p>", "<p>", 0},
        // No ">" after: nothing selected, at the "<" or at the caret.
        AroundCase{"<b x|y", "", 0},
        AroundCase{"a|b", "", 1},
        AroundCase{"|", "", 0},
        // UTF-8 bytes of Polish letters never look like brackets.
        AroundCase{"<p title=\"żółć\">zażó|łć</p>", "<p title=\"żółć\">", 0}));

TEST(InnerText, DropsOneBracketEachSide)
{
    EXPECT_EQ(TagSelection::innerText(QStringLiteral("<a href=\"x\">")), QStringLiteral("a href=\"x\""));
    EXPECT_EQ(TagSelection::innerText(QStringLiteral("<<p>>")), QStringLiteral("<p>"));
    EXPECT_EQ(TagSelection::innerText(QStringLiteral("c>")), QStringLiteral("c"));
    EXPECT_EQ(TagSelection::innerText(QString()), QString());
}

} // namespace
