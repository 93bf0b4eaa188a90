// The question before a save that would turn characters into '?': which
// character comes first, and on which line.
#include "program/textfile/UnsavableCharacter.h"

#include <gtest/gtest.h>

namespace {

// One text, save mode and expected first unsavable character with its 1-based line; when character
// is null the line is never checked, because the test returns first.
struct Case {
    const char *name;
    const char *utf8;
    SaveMode mode;
    const char *character; // nullptr: every character can be saved
    int line;
};

// gtest finds this overload by argument lookup, so a failing case prints only its name instead of
// the struct's raw bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class FirstUnsavable : public testing::TestWithParam<Case> {};

TEST_P(FirstUnsavable, NamesTheCharacterAndItsLine)
{
    const Case &c = GetParam();
    const auto found = firstUnsavableCharacter(QByteArrayView(c.utf8), c.mode);
    if (!c.character) {
        // gtest builds the streamed message only when the expectation fails, so found is
        // dereferenced only when it holds a character, which the message then shows.
        EXPECT_FALSE(found.has_value()) << found->character.toStdString();
        return;
    }
    // ASSERT ends the test here, so the dereferences below never touch an empty result.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->character.toStdString(), c.character);
    EXPECT_EQ(found->line, c.line);
}

INSTANTIATE_TEST_SUITE_P(SaveModes, FirstUnsavable, testing::Values(
    Case{"polish_letters_and_symbols_fit", "Zażółć gęślą jaźń € „cytat” – § ©", SaveModeWindows1250, nullptr, 0},
    Case{"the_same_in_iso", "Zażółć gęślą jaźń", SaveModeIso88592, nullptr, 0},
    Case{"utf8_holds_everything", "日本 😀 Привет", SaveModeUtf8, nullptr, 0},
    Case{"cjk_on_the_third_line", "a\r\nb\r\nx日本", SaveModeWindows1250, "日", 3},
    Case{"cyrillic_in_iso", "Привет", SaveModeIso88592, "П", 1},
    Case{"an_emoji_is_one_character", "ok\n😀", SaveModeWindows1250, "😀", 2},
    Case{"lone_cr_and_lf_end_lines", "a\rb\nc\r\n\xce\xa9", SaveModeWindows1250, "Ω", 4},
    Case{"empty_text", "", SaveModeWindows1250, nullptr, 0},
    Case{"a_broken_sequence_counts", "ab\xc5", SaveModeWindows1250, "\xef\xbf\xbd", 1}),
    [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(SaveModeName, NamesTheCodePage)
{
    EXPECT_EQ(saveModeName(SaveModeWindows1250).toStdString(), "Windows-1250");
    EXPECT_EQ(saveModeName(SaveModeIso88592).toStdString(), "ISO 8859-2");
    // SaveMode(7), which none of the modes named here spell, is expected to get the Windows-1250
    // name.
    EXPECT_EQ(saveModeName(SaveMode(7)).toStdString(), "Windows-1250");
}

} // namespace
