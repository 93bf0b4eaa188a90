// Whether markup of a given length may be built and put into the text.
#include "html/MarkupRoom.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

struct RoomCase {
    const char *name;
    std::optional<qint64> length;    // nothing: too long to count
    std::optional<qint64> available; // nothing: the memory left is not known
    bool fits;
};

constexpr qint64 Small = 1000;

const RoomCase RoomCases[] = {
    {"small, the memory unknown", Small, std::nullopt, true},
    {"small with room to spare", Small, MarkupRoom::memoryFor(Small) + 1, true},
    {"exactly the room it needs", Small, MarkupRoom::memoryFor(Small), true},
    {"a byte short", Small, MarkupRoom::memoryFor(Small) - 1, false},
    {"no memory left", 1, 0, false},
    {"the longest allowed", MarkupRoom::MaxLength, std::nullopt, true},
    {"longer than allowed, whatever the memory", MarkupRoom::MaxLength + 1,
     std::numeric_limits<qint64>::max(), false},
    {"too long to count", std::nullopt, std::numeric_limits<qint64>::max(), false},
    {"a length near the top of the count", std::numeric_limits<qint64>::max(), std::nullopt, false},
};

TEST(MarkupRoom, Fits)
{
    for (const RoomCase &c : RoomCases)
        EXPECT_EQ(MarkupRoom::fits(c.length, c.available), c.fits) << c.name;
}

// The text is held several times over while it is built and put in.
TEST(MarkupRoom, MemoryGrowsWithTheLength)
{
    EXPECT_EQ(MarkupRoom::memoryFor(0), 0);
    EXPECT_GE(MarkupRoom::memoryFor(Small), 8 * Small);
    EXPECT_GT(MarkupRoom::memoryFor(MarkupRoom::MaxLength), MarkupRoom::memoryFor(Small));
}

} // namespace
