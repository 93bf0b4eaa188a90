/*
 * Tests the engine parts that the highlighters share. Colour integers are packed and unpacked, and
 * attribute setters report changes to listeners held by subscriptions. A subscription can be
 * reset, moved or outlive its highlighter. KeywordSet does whole-word lookups, InternTable keeps
 * numbers fixed, and Utf8Line decodes UTF-8 bytes into UTF-16 units while keeping the byte offset
 * of each unit.
 */
#include "highlight/CppHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/InternTable.h"
#include "highlight/KeywordSet.h"
#include "highlight/Utf8Line.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

TEST(Colours, IntegersKeepTheWindowFrameworkForm)
{
    // Red sits in the lowest byte: 0x12, 0x34, 0x56 pack as 0x00563412.
    EXPECT_EQ(rgbColour(0x12, 0x34, 0x56), 0x00563412);
    EXPECT_EQ(colourRed(0x00563412), 0x12);
    EXPECT_EQ(colourGreen(0x00563412), 0x34);
    EXPECT_EQ(colourBlue(0x00563412), 0x56);
    EXPECT_EQ(kNoColour, 536870911);
    EXPECT_EQ(systemColour(15), -16777201); // button face, as a scheme file stores it
    // A system colour round-trips through its index, while kNoColour and plain RGB values are
    // never taken for one.
    EXPECT_TRUE(isSystemColour(systemColour(5)));
    EXPECT_EQ(systemColourIndex(systemColour(24)), 24);
    EXPECT_FALSE(isSystemColour(kNoColour));
    EXPECT_FALSE(isSystemColour(rgbColour(255, 255, 255)));
}

TEST(HighlighterAttributes, SettersChangeOneAttributeAndTellListenersOnce)
{
    CppHighlighter cpp;
    const int comment = cpp.attributeIndex(u"comment");
    ASSERT_EQ(comment, CppHighlighter::Comment);
    const Attribute before = cpp.attribute(comment);
    int calls = 0;
    TokenSource::Change seen = TokenSource::Change::Tokens;
    // The listener counts its calls and keeps the last change kind it was told.
    auto subscription = cpp.subscribe([&](TokenSource::Change change) {
        ++calls;
        seen = change;
    });

    cpp.setStyle(comment, StyleBold | StyleItalic | 0x30);
    EXPECT_EQ(cpp.attribute(comment).style, StyleBold | StyleItalic); // bits beyond the four dropped
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, TokenSource::Change::Colours);
    cpp.setStyle(comment, StyleBold | StyleItalic);
    // Each setter that changes a value calls once; setting the same value is silent, so the count
    // reaches 3 after the two colour setters.
    EXPECT_EQ(calls, 1); // no change, no call
    cpp.setForeground(comment, systemColour(8));
    cpp.setBackground(comment, rgbColour(1, 2, 3));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(cpp.attribute(comment).foreground, systemColour(8));
    EXPECT_EQ(cpp.attribute(comment).background, rgbColour(1, 2, 3));
    EXPECT_EQ(cpp.attribute(comment).storageName, before.storageName);
    // Other attributes keep the defaults a fresh highlighter has.
    EXPECT_EQ(cpp.attribute(CppHighlighter::String), CppHighlighter().attribute(CppHighlighter::String));
    EXPECT_EQ(cpp.attributeIndex(u"NoSuchAttribute"), -1);
}

TEST(HighlighterListeners, EndWithTheirSubscriptionAndOutliveTheSource)
{
    int calls = 0;
    TokenSource::Subscription outliving;
    {
        GeneralHighlighter general;
        auto first = general.subscribe([&](TokenSource::Change) { ++calls; });
        outliving = general.subscribe([&](TokenSource::Change) { ++calls; });
        general.setStyle(GeneralHighlighter::Number, StyleBold);
        EXPECT_EQ(calls, 2);
        // Resetting one subscription stops only its listener, so the next change adds one call,
        // not two.
        first.reset();
        general.setStyle(GeneralHighlighter::Number, 0);
        EXPECT_EQ(calls, 3);
        // Moving the subscription out and back keeps it live, so the next change still reaches it.
        TokenSource::Subscription moved = std::move(outliving);
        outliving = std::move(moved);
        general.setStyle(GeneralHighlighter::Number, StyleItalic);
        EXPECT_EQ(calls, 4);
    }
    outliving.reset(); // the source is gone: nothing to end, nothing breaks
    SUCCEED();
}

TEST(HighlighterListeners, ListenerMayEndAnotherWhileBeingTold)
{
    GeneralHighlighter general;
    int secondCalls = 0;
    TokenSource::Subscription second;
    // The first listener, subscribed first, ends the second while the change is being reported.
    auto first = general.subscribe([&](TokenSource::Change) { second.reset(); });
    second = general.subscribe([&](TokenSource::Change) { ++secondCalls; });
    general.setStyle(GeneralHighlighter::Number, StyleBold);
    // The second listener is not called in that same round.
    EXPECT_EQ(secondCalls, 0);
}

TEST(KeywordSet, MatchesWholeWordsWithOrWithoutCase)
{
    const KeywordSet sensitive{u"begin", u"end"};
    const KeywordSet insensitive({u"Begin", u"END"}, KeywordSet::Case::Insensitive);
    EXPECT_TRUE(sensitive.contains(u"begin"));
    EXPECT_FALSE(sensitive.contains(u"Begin"));
    EXPECT_FALSE(sensitive.contains(u"beg"));
    EXPECT_FALSE(sensitive.contains(u"beginning"));
    // The empty string never matches, even though it is a prefix of every keyword.
    EXPECT_FALSE(sensitive.contains(u""));
    EXPECT_TRUE(insensitive.contains(u"BEGIN"));
    EXPECT_TRUE(insensitive.contains(u"begin"));
    EXPECT_TRUE(insensitive.contains(u"eNd"));
    EXPECT_FALSE(insensitive.contains(u"ends"));
    // A view into a longer text: only the view's units count.
    const QString text = QStringLiteral("xbeginx");
    // sliced(1, 5) of "xbeginx" is "begin", without the x on either side.
    EXPECT_TRUE(sensitive.contains(QStringView(text).sliced(1, 5)));
}

TEST(InternTable, NumbersStayFixedAndZeroIsTheDefault)
{
    InternTable<QString> table;
    // An empty key always has number 0, so new keys get non-zero numbers.
    EXPECT_EQ(table.idOf(QString()), 0);
    const int a = table.idOf(QStringLiteral("a"));
    const int b = table.idOf(QStringLiteral("b"));
    EXPECT_NE(a, b);
    EXPECT_NE(a, 0);
    EXPECT_EQ(table.idOf(QStringLiteral("a")), a);
    EXPECT_EQ(table.keyOf(b), QStringLiteral("b"));
    // Numbers never handed out, 9999 and -3 alike, give an empty key.
    EXPECT_EQ(table.keyOf(9999), QString());
    EXPECT_EQ(table.keyOf(-3), QString());
}

struct Utf8Case {
    QByteArray bytes;
    std::u16string units;
    // One offset per UTF-16 unit plus one for the end, hence size units + 1.
    std::vector<int> byteOffsets; // of every unit and the end
};

class Utf8LineDecoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8LineDecoding, UnitsAndTheirBytes)
{
    const Utf8Case &c = GetParam();
    Utf8Line line;
    const QByteArray previous("\xC5\x81\xC3\xB3\xC5\xBA\xF0\x9F\x98\x80 a longer line before");
    // Decoding a longer line first shows that reused buffers leave nothing behind for a shorter
    // one.
    line.decode(previous.constData(), static_cast<int>(previous.size())); // the buffers are reused
    line.decode(c.bytes.constData(), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(std::u16string(line.text().utf16(), static_cast<size_t>(line.text().size())), c.units);
    ASSERT_EQ(c.byteOffsets.size(), c.units.size() + 1);
    for (size_t i = 0; i < c.byteOffsets.size(); ++i)
        EXPECT_EQ(line.byteOffset(static_cast<int>(i)), c.byteOffsets[i]) << "unit " << i;
}

// Each bad byte becomes its own U+FFFD with its own offset, and both units of a surrogate pair
// share the pair's starting byte, e.g. offsets 1 and 1, then 5.
INSTANTIATE_TEST_SUITE_P(Lines, Utf8LineDecoding, testing::Values(
    Utf8Case{"", u"", {0}},
    Utf8Case{"ab", u"ab", {0, 1, 2}},
    Utf8Case{"a\xC5\xBC" "b", u"a\u017Cb", {0, 1, 3, 4}},                 // ż: two bytes
    Utf8Case{"\xE2\x82\xAC", u"\u20AC", {0, 3}},                           // €: three bytes
    Utf8Case{"x\xF0\x9F\x98\x80y", u"x\U0001F600y", {0, 1, 1, 5, 6}},     // 😀: a surrogate pair, four bytes
    Utf8Case{"a\xFF" "b", u"a\uFFFDb", {0, 1, 2, 3}},                      // a stray byte on its own
    Utf8Case{"\xC5", u"\uFFFD", {0, 1}},                                   // cut short
    Utf8Case{"\xE2\x82", u"\uFFFD\uFFFD", {0, 1, 2}},
    Utf8Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", {0, 1, 2, 3}},         // an encoded surrogate
    Utf8Case{"\xC0\xAF", u"\uFFFD\uFFFD", {0, 1, 2}},                      // overlong
    Utf8Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", {0, 1, 2, 3, 4}})); // above U+10FFFF

} // namespace
