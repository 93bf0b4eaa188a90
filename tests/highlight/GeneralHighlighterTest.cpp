/*
 * Checks the General highlighter, which these rows show treats text as words, blank runs and
 * numbers only. Every character from 33 upward in the Windows-1250 code page, and characters
 * outside it, belong to a word. Codes 0 to 32 split words. Comment, string and preprocessor syntax
 * is not recognised. Only digit groups joined by a single '.' or ',' count as numbers, and every
 * line ends in state 0 whatever state it starts in.
 */
#include "HighlightTestSupport.h"

#include "platform/codepage/Windows1250.h"
#include "highlight/GeneralHighlighter.h"

#include <gtest/gtest.h>

namespace {

// The order matters because a token stores its attribute as an index into this list, such as
// GeneralHighlighter::Identifier.
TEST(GeneralHighlighter, HasExactlyTheEightAttributesInOrder)
{
    GeneralHighlighter general;
    QStringList names;
    for (int i = 0; i < general.attributeCount(); ++i)
        names << general.attribute(i).storageName;
    EXPECT_EQ(names, QStringList({"Comment", "Identifier", "Number", "Preprocessor", "ReservedWord", "Space",
                                  "String", "Symbol"}));
    EXPECT_EQ(general.componentName(), QStringLiteral("hlGen"));
    EXPECT_EQ(general.languageName(), QStringLiteral("General"));
    EXPECT_TRUE(general.defaultFilter().isEmpty());
}

TEST(GeneralHighlighter, EveryWindows1250CharacterFrom33IsAWordCharacter)
{
    GeneralHighlighter general;
    for (int byte = 33; byte <= 255; ++byte) {
        // Each byte is mapped through the code page and framed by 'a' and 'b'. A single Identifier
        // token over all three units shows the character did not split the word.
        const QString word = QStringLiteral("a") + QChar(Windows1250::toUnicode(static_cast<unsigned char>(byte)))
            + QStringLiteral("b");
        const LineTokens tokens = general.tokenize(word, 0);
        ASSERT_EQ(tokens.tokens.size(), 1u) << "byte " << byte;
        EXPECT_EQ(tokens.tokens[0].attribute, GeneralHighlighter::Identifier) << "byte " << byte;
    }
}

TEST(GeneralHighlighter, BlanksAndControlCharactersSplitWords)
{
    GeneralHighlighter general;
    for (int code = 0; code <= 32; ++code) {
        // Code 0 is included: QChar(0) is one unit inside the QString, so the line has three
        // units. The middle token must be exactly start 1, length 1, Space.
        const QString text = QStringLiteral("a") + QChar(code) + QStringLiteral("b");
        const LineTokens tokens = general.tokenize(text, 0);
        ASSERT_EQ(tokens.tokens.size(), 3u) << "code " << code;
        EXPECT_EQ(tokens.tokens[1], (Token{1, 1, GeneralHighlighter::Space})) << "code " << code;
    }
}

struct Case {
    const char *text;
    const char *needle;
    const char *attribute;
};

class GeneralColours : public testing::TestWithParam<Case> {};

TEST_P(GeneralColours, TextHasTheAttribute)
{
    GeneralHighlighter general;
    const Case &c = GetParam();
    EXPECT_EQ(attributeOfText(general, QString::fromUtf8(c.text), 0, QString::fromUtf8(c.needle)).toStdString(),
              c.attribute)
        << c.text;
}

// These rows mark the number boundary. An exponent, a sign, a trailing '.' or a second separator
// turns the whole word into an Identifier.
INSTANTIATE_TEST_SUITE_P(Words, GeneralColours, testing::Values(
    Case{"rok 2008 minął", "2008", "Number"},
    Case{"pi 3.14 x", "3.14", "Number"},
    Case{"pół 1,5 litra", "1,5", "Number"},
    Case{"a 12.34.56 b", "12.34.56", "Identifier"},
    Case{"a 1e10 b", "1e10", "Identifier"},
    Case{"a -5 b", "-5", "Identifier"},
    Case{"koniec 7.", "7.", "Identifier"},
    Case{"/* nie komentarz */", "/*", "Identifier"},
    Case{"\"nie napis\"", "\"nie", "Identifier"},
    Case{"#include <x>", "#include", "Identifier"},
    Case{"a+b=c,", "a+b=c,", "Identifier"},
    Case{"znak 😀 obok", "😀", "Identifier"},      // outside the code page: a word character
    Case{"omega Ωmega", "Ωmega", "Identifier"},
    Case{"a \t b", " \t ", "Space"}));

TEST(GeneralHighlighter, EveryLineEndsInStateZero)
{
    GeneralHighlighter general;
    EXPECT_EQ(general.tokenize(u"/* open", 0).endState, 0);
    // Even from a nonzero start state the line ends in 0, so nothing carries over to the next
    // line.
    EXPECT_EQ(general.tokenize(u"\"open", 5).endState, 0);
}

} // namespace
