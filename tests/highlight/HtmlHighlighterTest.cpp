/*
 * Checks the HTML highlighter with rows of text, line and needle, each naming the attribute the
 * needle must carry after every line is tokenized from state 0. The suites cover tags and
 * attributes split over lines, entities, comments and declarations, and the raw text of script and
 * style elements. In raw text a '<' opens no tag until the matching end tag. Two further tests
 * read end states. One shows that each unfinished construct leaves its own state, with a script or
 * style flag ORed in. The other shows that stray quotes still let the tag close.
 */
#include "HighlightTestSupport.h"

#include "highlight/HtmlHighlighter.h"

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

class HtmlColours : public testing::TestWithParam<Case> {};

TEST_P(HtmlColours, TextHasTheAttribute)
{
    const Case &c = GetParam();
    HtmlHighlighter html;
    EXPECT_EQ(attributeOfText(html, QString::fromUtf8(c.text), c.line, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute);
}

// The '<' with the name, and the closing '>' or '/>', are Tag. Names, '=' and values each take
// their own attribute. A value may be quoted, bare, or on the line after '='. A quoted value keeps
// its attribute across a line break, even over a '>'. A '<' followed by a blank opens no tag, and
// tag names match in any case.
INSTANTIATE_TEST_SUITE_P(Tags, HtmlColours, testing::Values(
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "<p", "Tag"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "class", "AttributeName"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "=", "Symbol"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "\"a b\"", "AttributeValue"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "x", "AttributeValue"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "hidden", "AttributeName"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, ">text", "mixed Tag,Text"},
    Case{"<p class=\"a b\" id=x hidden>text</p>", 0, "</p>", "Tag"},
    Case{"<br/><img src='a.png' />", 0, "<br/>", "Tag"},
    Case{"<br/><img src='a.png' />", 0, "'a.png'", "AttributeValue"},
    Case{"<br/><img src='a.png' />", 0, "/>", "Tag"},
    Case{"<a href = \"x\" >", 0, "\"x\"", "AttributeValue"},
    Case{"<svg:rect data-x=1>", 0, "<svg:rect", "Tag"},
    Case{"<a\n  href=\"x\"\n  title='t'>after", 1, "href", "AttributeName"},
    Case{"<a\n  href=\"x\"\n  title='t'>after", 2, "'t'", "AttributeValue"},
    Case{"<a\n  href=\"x\"\n  title='t'>after", 2, "after", "Text"},
    Case{"<a title=\"one\ntwo > three\" href=x>y", 1, "two > three\"", "AttributeValue"},
    Case{"<a title=\"one\ntwo > three\" href=x>y", 1, "href", "AttributeName"},
    Case{"<a title=\"one\ntwo > three\" href=x>y", 1, "y", "Text"},
    Case{"<a href=\n\"x\">y", 1, "\"x\"", "AttributeValue"},
    Case{"a < b > c", 0, "< b > c", "mixed Text,Space"},
    Case{"<P>Upper</P>", 0, "</P>", "Tag"}));

// An entity needs a name or digits and a closing ';'. A bare '&', a missing ';' or an empty
// numeric part leaves the text as Text.
INSTANTIATE_TEST_SUITE_P(TextAndEntities, HtmlColours, testing::Values(
    Case{"a &amp; b", 0, "&amp;", "Entity"},
    Case{"&#169;&#x20AC;&#X1f;", 0, "&#169;&#x20AC;&#X1f;", "Entity"},
    Case{"a & b", 0, "&", "Text"},
    Case{"&amp no", 0, "&amp", "Text"},
    Case{"&#x; &#;", 0, "&#x;", "Text"},
    Case{"Zażółć gęślą", 0, "Zażółć", "Text"}));

// A comment ends only at '-->'. '<!---->' is a complete empty comment, and '--' inside a comment
// does not end it. Declarations opened by '<!' or '<?' run to '>' and may span lines.
INSTANTIATE_TEST_SUITE_P(CommentsAndDeclarations, HtmlColours, testing::Values(
    Case{"<!-- a\n <b> c --> <i>", 1, " <b> c -->", "Comment"},
    Case{"<!-- a\n <b> c --> <i>", 1, "<i>", "Tag"},
    Case{"<!----> x", 0, "x", "Text"},
    Case{"<!-- a -- b --> x", 0, "x", "Text"},
    Case{"<!DOCTYPE html> x", 0, "<!DOCTYPE html>", "Doctype"},
    Case{"<!DOCTYPE html PUBLIC\n \"-//W3C//DTD\"> x", 1, " \"-//W3C//DTD\">", "Doctype"},
    Case{"<!DOCTYPE html PUBLIC\n \"-//W3C//DTD\"> x", 1, "x", "Text"},
    Case{"<?xml version=\"1.0\"?> x", 0, "<?xml version=\"1.0\"?>", "Doctype"}));

// The content of <script> and <style> is text: its '<' opens no tag.
INSTANTIATE_TEST_SUITE_P(RawText, HtmlColours, testing::Values(
    Case{"<script>if (a<b) x('<p>');</script> <i>", 0, "if (a<b) x('<p>');", "Text"},
    Case{"<script>if (a<b) x('<p>');</script> <i>", 0, "</script>", "Tag"},
    Case{"<script>if (a<b) x('<p>');</script> <i>", 0, "<i>", "Tag"},
    Case{"<SCRIPT type=\"module\"\n  async>\n  a<b\n</Script><i>", 2, "a<b", "Text"},
    Case{"<SCRIPT type=\"module\"\n  async>\n  a<b\n</Script><i>", 3, "<i>", "Tag"},
    Case{"<style>\np<b { }\n</style>", 1, "p<b", "Text"},
    Case{"<script>\n</scripts> <b>\n</script><b>", 1, "</scripts> <b>", "Text"},
    Case{"<script>\n</scripts> <b>\n</script><b>", 2, "<b>", "Tag"},
    Case{"<script src=x /><b>", 0, "<b>", "Tag"},
    Case{"<scripting><b>", 0, "<b>", "Tag"}));

TEST(HtmlHighlighter, EndStatesNameWhereTheLineStops)
{
    HtmlHighlighter html;
    const auto endOf = [&](const char *text) {
        // Tokenizes every line and returns the state the last line leaves, which is the state the
        // next line would start in.
        return html.tokenizeLines(splitLines(QString::fromUtf8(text))).back().endState;
    };
    EXPECT_EQ(endOf("<p>text</p>"), HtmlHighlighter::InText);
    EXPECT_EQ(endOf("<!-- open"), HtmlHighlighter::InComment);
    EXPECT_EQ(endOf("<!DOCTYPE"), HtmlHighlighter::InDeclaration);
    EXPECT_EQ(endOf("<a href=\"x\""), HtmlHighlighter::InTag);
    EXPECT_EQ(endOf("<a href="), HtmlHighlighter::BeforeValue);
    EXPECT_EQ(endOf("<a href=\"x"), HtmlHighlighter::InDoubleValue);
    EXPECT_EQ(endOf("<a href='x"), HtmlHighlighter::InSingleValue);
    // The script or style flag is already in the state inside the unfinished tag, before its '>'.
    // After the matching end tag the state is plain InText again.
    EXPECT_EQ(endOf("<script"), HtmlHighlighter::InTag | HtmlHighlighter::kScript);
    EXPECT_EQ(endOf("<style>"), HtmlHighlighter::InRawText | HtmlHighlighter::kStyle);
    EXPECT_EQ(endOf("<script>\n</script>"), HtmlHighlighter::InText);
}

// A quote where an attribute name may stand starts a name, as in a browser,
// so one stray quote does not turn the rest of the page into a value.
TEST(HtmlHighlighter, AStrayQuoteBetweenAttributesIsAName)
{
    HtmlHighlighter html;
    struct Stray {
        const char *text;
        const char *needle; // from the end of the value to the tag's end
        const char *attributes;
    };
    // Each row ends with a second line, '<p>', so the end state shows that no quote stayed open
    // past the tag.
    for (const Stray &c : {Stray{"<font color=\"blue\"\">text</font>\n<p>", "e\"\">", "mixed AttributeValue,AttributeName,Tag"},
                           Stray{"<font color='blue''>text</font>\n<p>", "e''>", "mixed AttributeValue,AttributeName,Tag"},
                           Stray{"<a href=\"x\" \"title\">t</a>\n<p>", "\"title\"", "AttributeName"},
                           Stray{"<a b\"c\" d>t</a>\n<p>", "b\"c\"", "AttributeName"}}) {
        // Labels any failure inside the loop with the row's text.
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(html.tokenizeLines(splitLines(text)).back().endState, HtmlHighlighter::InText);
        EXPECT_EQ(attributeOfText(html, text, 0, QString::fromUtf8(c.needle)).toStdString(), c.attributes);
    }
}

} // namespace
