/*
 * Splits a rectangle into count strips along one axis, in order from the top or from the left.
 */
#include "program/WindowTiling.h"

namespace WindowTiling {

QList<QRect> tile(const QRect &area, int count, Tiling tiling)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool stacked = tiling == Tiling::Stacked;
    const int total = stacked ? area.height() : area.width();
    // Integer division: 100 pixels for 3 windows gives a step of 33, so the strips start at 0, 33
    // and 66, and the last one is 100 - 66 = 34 wide.
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int size = i == count - 1 ? total - start : step;
        rects << (stacked ? QRect(area.left(), area.top() + start, area.width(), size)
                          : QRect(area.left() + start, area.top(), size, area.height()));
    }
    return rects;
}

} // namespace WindowTiling
