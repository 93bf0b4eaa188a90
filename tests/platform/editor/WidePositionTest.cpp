// Places the editor control tells as int, read back in texts past 2 GiB.
#include "platform/editor/WidePosition.h"

#include <gtest/gtest.h>

namespace {

// One GiB, 2^30 bytes; the cases' lengths and places are built from it.
constexpr qint64 kGiB = qint64(1) << 30;

struct Case {
    const char *what;
    int told;
    qint64 textLength;
    qint64 meant;
};

// told is the place wrapped to 32 bits. For example, with a text of 3 GiB + 10 bytes, the place at
// 3 GiB is told as 3 GiB − 2^32 = −1 GiB, and it is read back by adding 2^32.
const Case kCases[] = {
    {"a small text's place as told", 1234, 5000, 1234},
    {"the start of a big text", 0, 3 * kGiB, 0},
    {"a place under 2 GiB in a big text", INT_MAX - 1, 3 * kGiB, INT_MAX - 1},
    {"the first place past 2 GiB", INT_MIN, 3 * kGiB, qint64(INT_MAX) + 1},
    {"a place at 3 GiB", int(qint64(3) * kGiB - (qint64(1) << 32)), 3 * kGiB + 10, 3 * kGiB},
    {"the end of a text just under 4 GiB", -1, 4 * kGiB - 1, 4 * kGiB - 1},
};

TEST(WidePositionTest, PlacesPast2GiBAreReadBack)
{
    // Each case is checked on its own, and the message names the failing case.
    for (const Case &c : kCases)
        EXPECT_EQ(widePosition(c.told, c.textLength), c.meant) << c.what;
}

} // namespace
