// Where a page's header, footer and text stand: the text below the header
// and above the footer whatever their heights, within the margins.
#include "print/PageFrames.h"

#include <gtest/gtest.h>

namespace {

// One table row: header and footer heights, and where the body's top and bottom must then fall,
// measured from the page's top edge.
struct FramesCase {
    const char *name;
    double headerHeight, footerHeight; // millimetres, 0 for none
    double bodyTop, bodyBottom;        // expected
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const FramesCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageFramesTable : public testing::TestWithParam<FramesCase> {};

// A4 with the default margins: top 25, bottom 30, header 15 and footer 19
// from the edges, 0.5 inside the frames.
TEST_P(PageFramesTable, TextStandsBetweenHeaderAndFooter)
{
    const FramesCase &c = GetParam();
    const Margins margins;
    // With the header top at 15 and the footer bottom at 278, the body starts at the larger of the
    // top margin 25 and header bottom plus 0.5 (15 + 10.74 + 0.5 = 26.24), and ends at the smaller
    // of 267 and footer top minus 0.5 (278 − 15 − 0.5 = 262.5).
    const PageFrames f = pageFrames(QSizeF(210, 297), margins, c.headerHeight, c.footerHeight, 0);
    EXPECT_DOUBLE_EQ(f.header.top(), 15);
    EXPECT_DOUBLE_EQ(f.header.height(), c.headerHeight);
    EXPECT_DOUBLE_EQ(f.footer.bottom(), 297 - 19);
    EXPECT_DOUBLE_EQ(f.footer.height(), c.footerHeight);
    EXPECT_NEAR(f.body.top(), c.bodyTop, 1e-9);
    EXPECT_NEAR(f.body.bottom(), c.bodyBottom, 1e-9);
    if (c.headerHeight > 0) {
        EXPECT_GE(f.body.top(), f.header.bottom() + margins.hfInternalMargin);
    }
    // In noRoomLeft the footer would end the body at 127.5, above its top 165.5, so the body is
    // held at its top with height 0 and the footer rule cannot hold.
    if (c.footerHeight > 0 && f.body.height() > 0) {
        EXPECT_LE(f.body.bottom(), f.footer.top() - margins.hfInternalMargin);
    }
    for (const QRectF &r : {f.header, f.footer, f.body}) {
        EXPECT_DOUBLE_EQ(r.left(), 13);
        EXPECT_DOUBLE_EQ(r.right(), 210 - 13);
    }
}

// Each case's name becomes its test name, so the names must stay unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Heights, PageFramesTable,
    testing::Values(FramesCase{"none", 0, 0, 25, 267},
                    FramesCase{"withinTheMargins", 5, 5, 25, 267},
                    FramesCase{"headerReachingTheTopMargin", 9.5, 0, 25, 267},
                    FramesCase{"defaultTwoLineHeader", 10.74, 5, 26.24, 267},
                    FramesCase{"threeLineHeader", 14, 0, 29.5, 267},
                    FramesCase{"footerReachingTheBottomMargin", 0, 10.5, 25, 267},
                    FramesCase{"threeLineFooter", 0, 15, 25, 262.5},
                    FramesCase{"bothTall", 40, 60, 55.5, 217.5},
                    FramesCase{"noRoomLeft", 150, 150, 165.5, 165.5}),
    [](const testing::TestParamInfo<FramesCase> &info) { return std::string(info.param.name); });

TEST(PageFrames, MirroredMarginsSwapOnEvenPagesWithTheGutterInside)
{
    Margins m;
    m.left = 20;
    m.right = 10;
    m.gutter = 5;
    m.mirrorMargins = true;
    // Page index 0 counts as odd: left 20 plus gutter 5 gives 25, right 210 − 10 = 200; index 1
    // swaps the margins and puts the gutter on the right, giving 10 and 210 − 20 − 5 = 185.
    const PageFrames odd = pageFrames(QSizeF(210, 297), m, 10, 10, 0);
    const PageFrames even = pageFrames(QSizeF(210, 297), m, 10, 10, 1);
    EXPECT_DOUBLE_EQ(odd.body.left(), 25);
    EXPECT_DOUBLE_EQ(odd.body.right(), 200);
    EXPECT_DOUBLE_EQ(even.body.left(), 10);
    EXPECT_DOUBLE_EQ(even.body.right(), 185);
    EXPECT_EQ(even.header.left(), even.body.left());
    EXPECT_EQ(even.footer.width(), even.body.width());
    EXPECT_EQ(odd.body.top(), even.body.top());
    EXPECT_EQ(odd.body.bottom(), even.body.bottom());
}

} // namespace
