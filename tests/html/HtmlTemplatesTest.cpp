// The templates' text as lines.
#include "html/HtmlTemplates.h"

#include <gtest/gtest.h>

namespace {

// A final line break ends the last line rather than starting an empty one, so "a\r\nb\r\n" gives
// two lines while "a\n\n" gives "a" and one empty line.
TEST(HtmlTemplates, LinesAreSplitAtAnyLineBreakAndDecodedAsWindows1250)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb", {"a", "b"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb", {"a", "b"}},
        {"mixed, an empty line kept", "a\r\n\nb\rc", {"a", "", "b", "c"}},
        {"a final break adds no line", "a\r\nb\r\n", {"a", "b"}},
        {"two final breaks leave one empty line", "a\n\n", {"a", ""}},
        {"Windows-1250 letters", "\xbf\xf3\xb3\xe6", {QStringLiteral("żółć")}},
    };
    // All cases run in one test, so each failure carries the case name to show which one broke.
    for (const auto &c : cases)
        EXPECT_EQ(HtmlTemplates::lines(c.bytes), c.lines) << c.name;
}

TEST(HtmlTemplates, MenuItemsNameTheirResources)
{
    const auto &all = HtmlTemplates::all();
    // ASSERT rather than EXPECT: with any other count the test stops before indexing into the
    // list.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].resource, QStringLiteral("HTML401Strict"));
    EXPECT_EQ(all[1].resource, QStringLiteral("HTML401Trans"));
    EXPECT_EQ(all[2].resource, QStringLiteral("XHTML10Strict"));
    EXPECT_EQ(all[0].caption, QStringLiteral("HTML 4.01 Strict"));
    EXPECT_EQ(all[1].caption, QStringLiteral("HTML 4.01 Transitional"));
    EXPECT_EQ(all[2].caption, QStringLiteral("XHTML 1.0 Strict"));
}

} // namespace
