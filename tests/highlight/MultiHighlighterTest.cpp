/*
 * Tests a highlighter that colours a line with a default highlighter and hands each stretch
 * between a scheme's start and end expressions to that scheme's own highlighter. The two markers
 * of a block get the scheme's own attribute. Each test builds a MultiHighlighter over a
 * GeneralHighlighter default and adds schemes in order. It then reads back the attribute names
 * under a needle through attributeOfText, or reads the raw tokens and end states. The tests cover
 * the layout of attribute numbers, how an end state carries the open scheme and its inner state
 * over lines, how ties between starts are settled, and how changes to the parts reach subscribers.
 */
#include "HighlightTestSupport.h"

#include "highlight/CppHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/MultiHighlighter.h"

#include <gtest/gtest.h>

namespace {

// A page of plain text with C++ blocks, as a document's HTML with embedded
// script: the plain-text highlighter stands in for HTML, C++ for the rest.
class MultiTest : public testing::Test {
protected:
    // Members are built in declaration order, so general and cpp already exist when multi takes
    // general as its default. Scheme 0 is Style and scheme 1 is Php; later tests rely on these
    // numbers, for example markerAttribute(1) and open.scheme == 1.
    MultiTest()
        : multi(general)
    {
        multi.addScheme({"Style", QRegularExpression("<style>"), QRegularExpression("</style>"), &cpp,
                         rgbColour(255, 0, 255)});
        multi.addScheme({"Php", QRegularExpression("<\\?php"), QRegularExpression("\\?>"), &cpp,
                         rgbColour(0, 0, 255)});
    }

    // Looks up the needle on the given zero-based line of a multi-line text and returns the
    // attribute name under it, or "mixed A,B" when the needle spans several attributes.
    QString attributeAt(const QString &text, int line, const QString &needle)
    {
        return attributeOfText(multi, text, line, needle);
    }
    // Maps a CppHighlighter attribute index to its number in multi's list, which is
    // general.attributeCount() + index because the C++ part's attributes follow the defaults.
    int cppAttribute(int index) { return multi.attributeOffset(cpp) + index; }

    // These must stay declared above multi: it is constructed from general and its schemes point
    // at cpp, so it needs both to outlive it.
    GeneralHighlighter general;
    CppHighlighter cpp;
    MultiHighlighter multi;
};

TEST_F(MultiTest, AttributesAreTheDefaultsThenEachOtherHighlighterOnceThenMarkers)
{
    // Both schemes share cpp, yet its attributes appear only once, so the count is the defaults,
    // plus cpp's attributes, plus one marker per scheme (2 here).
    EXPECT_EQ(multi.attributeOffset(general), 0);
    EXPECT_EQ(multi.attributeOffset(cpp), general.attributeCount());
    EXPECT_EQ(multi.attributeCount(), general.attributeCount() + cpp.attributeCount() + 2);
    // The same address shows that multi hands out cpp's own Attribute object, so a later change to
    // cpp shows through multi.
    EXPECT_EQ(&multi.attribute(cppAttribute(CppHighlighter::Comment)), &cpp.attribute(CppHighlighter::Comment));
    // markerAttribute(1) belongs to the Php scheme: it carries the scheme's name and colour, no
    // background, and is bold.
    const Attribute &marker = multi.attribute(multi.markerAttribute(1));
    EXPECT_EQ(marker, (Attribute{"Php", rgbColour(0, 0, 255), kNoColour, StyleBold}));
}

TEST_F(MultiTest, ColoursBlocksWithTheSchemeHighlighterAndMarkersApart)
{
    const QString text = QStringLiteral("int <style>int x; // c</style> int");
    // Outside any block the default general highlighter colours "int " as Identifier then Space;
    // inside <style> cpp takes "int" for a ReservedWord.
    EXPECT_EQ(attributeAt(text, 0, "int "), "mixed Identifier,Space");
    EXPECT_EQ(attributeAt(text, 0, "<style>"), "Style");
    EXPECT_EQ(attributeAt(text, 0, ">int"), "mixed Style,ReservedWord");
    EXPECT_EQ(attributeAt(text, 0, "// c"), "Comment");
    EXPECT_EQ(attributeAt(text, 0, "</style>"), "Style");
    const LineTokens tokens = multi.tokenize(text, 0);
    // The last "int" starts at 31: 4 for "int ", 7 for "<style>", 11 for "int x; // c", 8 for
    // "</style>" and 1 space. It is back in general, so it is an Identifier.
    EXPECT_EQ(tokens.tokens.back(), (Token{31, 3, GeneralHighlighter::Identifier}));
    // A line whose blocks all close ends in the default State, so the next line starts outside
    // every scheme.
    EXPECT_EQ(multi.decodeState(tokens.endState), MultiHighlighter::State{});
}

TEST_F(MultiTest, BlockAndItsHighlighterStateGoOnOverLines)
{
    const QString text = QStringLiteral("<?php /* open\nstill\nend */ int ?> after\n<style>");
    EXPECT_EQ(attributeAt(text, 1, "still"), "Comment");
    EXPECT_EQ(attributeAt(text, 2, "end */"), "Comment");
    EXPECT_EQ(attributeAt(text, 2, "int"), "ReservedWord");
    EXPECT_EQ(attributeAt(text, 2, "?>"), "Php");
    EXPECT_EQ(attributeAt(text, 2, "after"), "Identifier");
    const std::vector<LineTokens> lines = multi.tokenizeLines(splitLines(text));
    const MultiHighlighter::State open = multi.decodeState(lines[0].endState);
    EXPECT_EQ(open.scheme, 1);
    EXPECT_EQ(open.inner & 0xF, CppHighlighter::BlockComment);
    EXPECT_EQ(multi.decodeState(lines[2].endState), MultiHighlighter::State{});
    // The last line ends right after "<style>", so its state names scheme 0 even though the block
    // is still empty.
    EXPECT_EQ(multi.decodeState(lines[3].endState).scheme, 0);
}

TEST_F(MultiTest, EndExpressionClosesTheBlockWhateverTheSchemeHighlighterThinks)
{
    // "?>" stands inside a C++ comment, yet ends the block.
    const QString text = QStringLiteral("<?php /* c ?> x");
    // The end expression is searched for apart from cpp's tokens, so "?>" ends the block even
    // though cpp is inside a comment. The "x" after it goes back to general.
    EXPECT_EQ(attributeAt(text, 0, "?>"), "Php");
    EXPECT_EQ(attributeAt(text, 0, "x"), "Identifier");
}

TEST_F(MultiTest, DefaultStateIsKeptAcrossABlock)
{
    MultiHighlighter cppOutside(cpp);
    cppOutside.addScheme({"Inner", QRegularExpression("<<"), QRegularExpression(">>"), &general, kNoColour});
    const QString text = QStringLiteral("/* a <<x>> still comment */ int");
    EXPECT_EQ(attributeOfText(cppOutside, text, 0, "x"), "Identifier");
    EXPECT_EQ(attributeOfText(cppOutside, text, 0, " still comment */"), "Comment");
    EXPECT_EQ(attributeOfText(cppOutside, text, 0, "int"), "ReservedWord");
}

TEST_F(MultiTest, EarliestStartWinsAndTheFirstSchemeOnATie)
{
    // Two rules apply: the scheme whose start matches earliest in the line wins, and on an equal
    // position the scheme added first wins, even if a later one matches a shorter text.
    MultiHighlighter tie(general);
    tie.addScheme({"Long", QRegularExpression("<ab"), QRegularExpression(">"), &cpp, kNoColour});
    tie.addScheme({"Short", QRegularExpression("<a"), QRegularExpression("!"), &cpp, kNoColour});
    // At position 2 both "<ab" and "<a" match. Long was added first, so it takes the block and
    // closes at ">".
    EXPECT_EQ(attributeOfText(tie, "x <abc> <a", 0, "<ab"), "Long");
    // After Long's ">" closes its block, the later "<a" opens Short, which has no end on this
    // line.
    EXPECT_EQ(attributeOfText(tie, "x <abc> <a", 0, "> <a"), "mixed Long,Space,Short");
    MultiHighlighter order(general);
    order.addScheme({"Second", QRegularExpression("b"), QRegularExpression("!"), &cpp, kNoColour});
    order.addScheme({"First", QRegularExpression("a"), QRegularExpression("!"), &cpp, kNoColour});
    // In "xab", "a" sits at 1 and "b" at 2, so First wins by position even though Second was added
    // before it.
    EXPECT_EQ(attributeOfText(order, "xab", 0, "a"), "First");
}

TEST_F(MultiTest, ExpressionsWithGroupsFindTheSameBlocks)
{
    // Start expressions without groups are searched as one; with a group
    // each is searched alone. Both ways find the same blocks.
    MultiHighlighter joined(general);
    joined.addScheme({"A", QRegularExpression("<ab"), QRegularExpression(">"), &cpp, kNoColour});
    joined.addScheme({"B", QRegularExpression("<a|\\[\\["), QRegularExpression("!|\\]\\]"), &cpp, kNoColour});
    MultiHighlighter apart(general);
    apart.addScheme({"A", QRegularExpression("<(a)b"), QRegularExpression(">"), &cpp, kNoColour});
    apart.addScheme({"B", QRegularExpression("<a|\\[\\["), QRegularExpression("!|\\]\\]"), &cpp, kNoColour});
    // The lines leave blocks open across line breaks and put starts inside blocks, so both ways of
    // searching must agree on every token and every carried state.
    const QStringList lines{"x <abc> <a int! [[ y ]] <ab", "z > <a", "! [[<ab]]"};
    const std::vector<LineTokens> expected = joined.tokenizeLines(lines);
    const std::vector<LineTokens> actual = apart.tokenizeLines(lines);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i].tokens, expected[i].tokens) << "line " << i;
    EXPECT_EQ(attributeOfText(apart, lines.join(u'\n'), 0, "[["), "B");
    // With its group, "<(a)b" still marks all of "<ab" as the marker and leaves "c" to cpp.
    EXPECT_EQ(attributeOfText(apart, lines.join(u'\n'), 0, "<abc"), "mixed A,Identifier");
}

TEST_F(MultiTest, EmptyMatchesCountAsNone)
{
    MultiHighlighter empty(general);
    // Both expressions can match the empty string: "\\**" matches at 0 before "ab", and "x*"
    // matches anywhere.
    empty.addScheme({"Stars", QRegularExpression("\\**"), QRegularExpression("x*"), &cpp, kNoColour});
    empty.addScheme({"Hash", QRegularExpression("#"), QRegularExpression("x*"), &cpp, kNoColour});
    const QString text = QStringLiteral("ab ** cd xx ef #");
    // The empty match of "\\**" at 0 opens nothing, so "ab" stays with general.
    EXPECT_EQ(attributeOfText(empty, text, 0, "ab"), "Identifier");
    EXPECT_EQ(attributeOfText(empty, text, 0, "**"), "Stars");
    EXPECT_EQ(attributeOfText(empty, text, 0, " cd "), "mixed Space,Identifier");
    // Inside Stars, "x*" matches empty at once, yet the block closes only at the first non-empty
    // match, "xx", which takes the scheme's attribute as an end marker.
    EXPECT_EQ(attributeOfText(empty, text, 0, "xx"), "Stars");
    // The joined search stops at an empty match; each scheme alone still finds "#".
    EXPECT_EQ(attributeOfText(empty, text, 0, "#"), "Hash");
}

TEST_F(MultiTest, ExpressionsAreCaseSensitiveAndSeeTheWholeLine)
{
    // Expressions are case-sensitive: "<style>" does not match "<STYLE>", so "int" stays with
    // general as an Identifier.
    EXPECT_EQ(attributeAt("<STYLE>int", 0, "int"), "Identifier");
    MultiHighlighter anchored(general);
    // Expressions are matched against the whole line, not against the rest after the previous
    // block, so "^" anchors at column 0 only and "$" at the line's end.
    anchored.addScheme({"Head", QRegularExpression("^<<"), QRegularExpression("$"), &cpp, kNoColour});
    EXPECT_EQ(attributeOfText(anchored, "a <<int", 0, "int"), "Identifier"); // "^" means the line's start
    EXPECT_EQ(attributeOfText(anchored, "<<int", 0, "int"), "ReservedWord");
}

TEST_F(MultiTest, DocumentSchemesOfAPage)
{
    // The five schemes a text document uses, with stand-ins for CSS, JS, PHP.
    MultiHighlighter page(general);
    page.addScheme({"CSS Full", QRegularExpression("<style type=\"text/css\">"), QRegularExpression("</style>"),
                    &general, rgbColour(128, 0, 128)});
    page.addScheme({"CSS Style", QRegularExpression("<style>"), QRegularExpression("</style>"), &general,
                    rgbColour(255, 0, 255)});
    page.addScheme({"JS Full", QRegularExpression("<script language=\"JavaScript\" type=\"text/javascript\">"),
                    QRegularExpression("</script>"), &cpp, rgbColour(128, 0, 0)});
    page.addScheme({"JS Script", QRegularExpression("<script>"), QRegularExpression("</script>"), &cpp,
                    rgbColour(255, 0, 0)});
    page.addScheme({"PHP Full", QRegularExpression("<\\?php"), QRegularExpression("\\?>"), &cpp, rgbColour(0, 0, 255)});
    const QString text = QStringLiteral("<p><style type=\"text/css\">p{}</style>\n"
                                        "<script language=\"JavaScript\" type=\"text/javascript\">\n"
                                        "var x = 1; // c\n"
                                        "</script><?php echo 1; ?>");
    // The longer "<style type=...>" start is a scheme of its own and marks its block, including
    // the shared "</style>" end, as CSS Full.
    EXPECT_EQ(attributeOfText(page, text, 0, "<style type=\"text/css\">"), "CSS Full");
    EXPECT_EQ(attributeOfText(page, text, 0, "</style>"), "CSS Full");
    EXPECT_EQ(attributeOfText(page, text, 1, "<script"), "JS Full");
    EXPECT_EQ(attributeOfText(page, text, 2, "// c"), "Comment");
    EXPECT_EQ(attributeOfText(page, text, 3, "</script>"), "JS Full");
    EXPECT_EQ(attributeOfText(page, text, 3, "<?php"), "PHP Full");
    // Inside PHP Full, cpp colours "1;" as a Number followed by a Symbol.
    EXPECT_EQ(attributeOfText(page, text, 3, "1;"), "mixed Number,Symbol");
    // markerAttribute(0) belongs to the first scheme added, CSS Full, and carries that scheme's
    // colour.
    EXPECT_EQ(page.attribute(page.markerAttribute(0)).foreground, rgbColour(128, 0, 128));
}

TEST_F(MultiTest, PartChangesReachListenersAndNewPartsRenumberStates)
{
    std::vector<TokenSource::Change> changes;
    // The subscription object keeps the listener registered for as long as it lives, which is the
    // rest of this test.
    auto subscription = multi.subscribe([&](TokenSource::Change change) { changes.push_back(change); });
    // A style change inside a part reaches multi's listeners as Colours, and multi's attribute,
    // which is cpp's own, shows the new style.
    cpp.setStyle(CppHighlighter::String, StyleUnderline);
    EXPECT_EQ(multi.attribute(cppAttribute(CppHighlighter::String)).style, StyleUnderline);
    const int open = multi.tokenize(u"<style>/*", 0).endState;
    EXPECT_EQ(multi.decodeState(open).scheme, 0);
    multi.clearSchemes();
    // There are exactly two notifications so far: the setStyle on cpp gave Colours, and
    // clearSchemes gave Tokens.
    EXPECT_EQ(changes, (std::vector<TokenSource::Change>{TokenSource::Change::Colours, TokenSource::Change::Tokens}));
    // After clearSchemes the state number recorded earlier no longer names a scheme and decodes to
    // the default State.
    EXPECT_EQ(multi.decodeState(open), MultiHighlighter::State{}); // the old number means nothing now
    multi.setDefaultHighlighter(cpp);
    EXPECT_EQ(changes.back(), TokenSource::Change::Tokens);
    // With no schemes there are no markers and no other parts, so the count is just cpp's.
    EXPECT_EQ(multi.attributeCount(), cpp.attributeCount());
    general.setStyle(GeneralHighlighter::Number, StyleBold); // no longer a part
    // general is no longer the default and no scheme uses it, so its change is not passed on and
    // the count stays at three.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(MultiTest, UnknownStatesStartOutsideEveryBlock)
{
    // A negative, an unassigned and a large state number each decode to the default State, so
    // tokenizing "int" starts in general's plain state.
    for (int state : {-1, 12345, 1 << 30}) {
        EXPECT_EQ(multi.decodeState(state), MultiHighlighter::State{});
        EXPECT_EQ(multi.tokenize(u"int", state).tokens, (std::vector<Token>{{0, 3, GeneralHighlighter::Identifier}}));
    }
}

} // namespace
