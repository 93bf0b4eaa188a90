// How the writers' runs are cut from a line's tokens: tokens of one
// attribute join, blanks join the run around them when they do not show,
// and plain text is marked as nothing.
#include "export/ExportJob.h"
#include "highlight/TokenSource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The looks, by the letter that marks a character's attribute below.
//   a  coloured text           b  a background (shows on blanks)
//   u  underlined (shows on blanks)
//   p  plain text              w  a plain kind meant for white space
const char kLetters[] = "abupw";

std::vector<ExportLook> looks()
{
    return {{"a", rgbColour(0, 0, 128)},
            {"b", kNoColour, rgbColour(255, 255, 0)},
            {"u", kNoColour, kNoColour, StyleUnderline},
            {"p"},
            {"w"}};
}

// Gives each character the attribute of its letter in the line's pattern
// ('z': an attribute the looks do not know). The state is the line's number.
class PatternSource : public TokenSource {
public:
    explicit PatternSource(QStringList patterns) : m_patterns(std::move(patterns)) {}
    int attributeCount() const override { return int(std::size(kLetters)) - 1; }
    const Attribute &attribute(int) const override { return m_attribute; }
    int tokenizeLine(QStringView line, int state, std::vector<Token> &tokens) const override
    {
        const QString pattern = m_patterns.value(state);
        for (int i = 0; i < line.size(); ++i) {
            const char letter = pattern.at(i).toLatin1();
            const char *at = std::strchr(kLetters, letter);
            appendToken(tokens, i, i + 1, at ? int(at - kLetters) : 99);
        }
        return state + 1;
    }

private:
    QStringList m_patterns;
    Attribute m_attribute;
};

struct RunCase {
    const char *name;
    std::vector<const char *> lines;    // text, then its pattern
    const char *expected;               // [letter or -:text], "/" between lines
};

class ForEachRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ForEachRunTest, JoinsWhatLooksAlike)
{
    const RunCase &c = GetParam();
    QStringList lines, patterns;
    for (size_t i = 0; i + 1 < c.lines.size(); i += 2) {
        lines << QString::fromUtf8(c.lines[i]);
        patterns << QString::fromUtf8(c.lines[i + 1]);
    }
    const PatternSource source(patterns);
    QString written;
    forEachRun(
        lines, source, looks(),
        [&](QStringView text, int attribute) {
            ASSERT_FALSE(text.isEmpty());
            written += u'[' + (attribute < 0 ? QString(u'-') : QString(QLatin1Char(kLetters[attribute])))
                       + u':' + text.toString() + u']';
        },
        [&] { written += u'/'; });
    EXPECT_EQ(written, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ForEachRunTest,
    testing::Values(
        RunCase{"BlanksBetweenOneRunJoinIt", {"if  x", "aawwa"}, "[a:if  x]"},
        RunCase{"TabsJoinToo", {"a\tb", "awa"}, "[a:a\tb]"},
        RunCase{"BlanksOfAPlainKindJoinIt", {"a b", "apa"}, "[a:a b]"},
        RunCase{"BlanksBeforeOtherTextStayPlain", {"ab cd", "aawbb"}, "[a:ab][-: ][b:cd]"},
        RunCase{"BlanksBeforePlainTextJoinIt", {"ab cd", "aawpp"}, "[a:ab][-: cd]"},
        RunCase{"BlanksAtTheEndsArePlain", {"  ab  ", "wwaaww"}, "[-:  ][a:ab][-:  ]"},
        RunCase{"ABackgroundKeepsItsBlanks", {"a  b", "abba"}, "[a:a][b:  ][a:b]"},
        RunCase{"AnUnderlineKeepsItsBlanks", {"a  b", "auua"}, "[a:a][u:  ][a:b]"},
        RunCase{"BlanksInsideAShowingRunStay", {"x y", "bbb"}, "[b:x y]"},
        RunCase{"PlainKindsJoinEachOther", {"p w p", "ppwwp"}, "[-:p w p]"},
        RunCase{"AnUnknownAttributeIsPlain", {"ab", "az"}, "[a:a][-:b]"},
        RunCase{"AnEmptyLineWritesNothing", {"", "", "a", "a"}, "/[a:a]"},
        RunCase{"RunsNeverCrossLines", {"a", "a", "b", "a"}, "[a:a]/[a:b]"}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

} // namespace
