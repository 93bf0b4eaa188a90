#pragma once

#include <QList>
#include <QRect>

// Where the window commands put the document windows.
namespace WindowTiling {

enum class Tiling {
    Stacked,    // one above another, each the full width
    SideBySide, // next to each other, each the full height
};

// Rectangles for count windows filling area; the last one takes what the
// division leaves over, so the windows cover the area exactly.
QList<QRect> tile(const QRect &area, int count, Tiling tiling);

} // namespace WindowTiling
