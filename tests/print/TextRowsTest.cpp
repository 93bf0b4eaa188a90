// Cutting a printed line into rows: against a plain scan of every length,
// for letters of many widths, long paragraphs and lines without spaces.
#include "print/TextRows.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Characters of different widths: 'i' 1, 'm' 3, '\u20ac' (the euro sign) 2,
// everything else 2; a row is `width` wide.
int widthOf(QChar c)
{
    return c == u'i' ? 1 : c == u'm' ? 3 : 2;
}

TextRows::Fits fitsIn(QStringView text, int width, int *measured = nullptr)
{
    return [text, width, measured](int start, int length) {
        if (measured)
            *measured += length;
        int sum = 0;
        for (QChar c : text.mid(start, length))
            sum += widthOf(c);
        return sum <= width;
    };
}

// The rule written out plainly: the longest piece found by trying every
// length, then the break after the last space inside it.
std::vector<TextRows::Row> plainCut(QStringView text, bool wrap, int width)
{
    const auto fits = fitsIn(text, width);
    const int n = int(text.size());
    if (n == 0 || fits(0, n))
        return {{0, n}};
    const auto longest = [&](int start) {
        int length = 0;
        while (start + length < n && fits(start, length + 1))
            ++length;
        return length;
    };
    if (!wrap)
        return {{0, longest(0)}};
    std::vector<TextRows::Row> rows;
    for (int start = 0; start < n;) {
        int length = std::max(1, longest(start));
        if (start + length < n) {
            for (int i = start + length - 1; i > start; --i)
                if (text[i] == u' ') {
                    length = i - start + 1;
                    break;
                }
            if (length > 1 && text[start + length - 1].isHighSurrogate())
                --length;
        }
        rows.push_back({start, length});
        start += length;
    }
    return rows;
}

struct RowsCase {
    const char *name;
    QString text;
    int width;
    bool wrap;
    std::vector<TextRows::Row> expected;
};

class TextRowsTable : public testing::TestWithParam<RowsCase> {};

TEST_P(TextRowsTable, CutsAsTheRuleSays)
{
    const RowsCase &c = GetParam();
    EXPECT_EQ(TextRows::cut(c.text, c.wrap, 4, fitsIn(c.text, c.width)), c.expected);
    EXPECT_EQ(plainCut(c.text, c.wrap, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextRowsTable,
    testing::Values(
        RowsCase{"Empty", QString(), 10, true, {{0, 0}}},
        RowsCase{"FitsWhole", QStringLiteral("ab cd"), 10, true, {{0, 5}}},
        RowsCase{"BreaksAfterTheSpace", QStringLiteral("ab cd ef"), 10, true, {{0, 3}, {3, 5}}},
        RowsCase{"ANarrowLetterFitsMore", QStringLiteral("iiiiiiiiiiii ab"), 10, true, {{0, 10}, {10, 5}}},
        RowsCase{"NoSpaceCutsAnywhere", QStringLiteral("abcdefgh"), 6, true, {{0, 3}, {3, 3}, {6, 2}}},
        RowsCase{"TooWideLetterStillOnePerRow", QStringLiteral("mm"), 2, true, {{0, 1}, {1, 1}}},
        RowsCase{"NotWrappedCutsAtTheMargin", QStringLiteral("ab cd ef"), 10, false, {{0, 5}}},
        RowsCase{"NotWrappedTooWideIsEmpty", QStringLiteral("mm"), 2, false, {{0, 0}}},
        RowsCase{"APairStaysWhole", QStringLiteral("ab\U0001F600c"), 6, true, {{0, 2}, {2, 3}}}),
    [](const testing::TestParamInfo<RowsCase> &info) { return std::string(info.param.name); });

// Random paragraphs of every width cut as the plain scan cuts them.
TEST(TextRows, RandomParagraphsAgreeWithThePlainScan)
{
    QRandomGenerator random(2008);
    const QString letters = QStringLiteral("aimm iz\u20ac\u201e");
    for (int round = 0; round < 200; ++round) {
        QString text;
        const int length = int(random.bounded(1, 3000));
        for (int i = 0; i < length; ++i)
            text += letters[int(random.bounded(letters.size()))];
        const int width = int(random.bounded(1, 200));
        const bool wrap = round % 5 != 0;
        const auto rows = TextRows::cut(text, wrap, int(random.bounded(1, 100)), fitsIn(text, width));
        ASSERT_EQ(rows, plainCut(text, wrap, width)) << "round " << round;
    }
}

// A paragraph of a thousand rows: the measurements cover about a row each,
// so together a small multiple of the text, not a thousand times it.
TEST(TextRows, ALongParagraphIsMeasuredAboutARowAtATime)
{
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("zi\u20ac ");
    int measured = 0;
    const auto rows = TextRows::cut(text, true, 20, fitsIn(text, 40, &measured));
    ASSERT_GT(rows.size(), 700u);
    EXPECT_LE(measured, 20 * text.size());
}

} // namespace
