/*
 * Checks WindowTiling::tile on a table of areas, window counts and tilings, each expected list
 * covering the area exactly.
 */
#include "program/WindowTiling.h"

#include <gtest/gtest.h>

using WindowTiling::Tiling;

TEST(WindowTiling, WindowsCoverTheAreaExactly)
{
    // Stacked splits the height 100 as 33, 33 and 34, the last window taking the remainder; zero
    // windows or a null area yield no rectangles.
    const struct {
        QRect area;
        int count;
        Tiling tiling;
        QList<QRect> expected;
    } cases[] = {
        {QRect(0, 0, 300, 100), 3, Tiling::SideBySide,
         {QRect(0, 0, 100, 100), QRect(100, 0, 100, 100), QRect(200, 0, 100, 100)}},
        {QRect(10, 20, 100, 100), 3, Tiling::Stacked,
         {QRect(10, 20, 100, 33), QRect(10, 53, 100, 33), QRect(10, 86, 100, 34)}},
        {QRect(0, 0, 50, 40), 1, Tiling::Stacked, {QRect(0, 0, 50, 40)}},
        {QRect(0, 0, 50, 40), 0, Tiling::Stacked, {}},
        {QRect(), 2, Tiling::SideBySide, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowTiling::tile(c.area, c.count, c.tiling), c.expected)
            << c.count << " windows";
}
