/*
 * Places a page's header, footer and text body from the paper size, the margins and the two
 * blocks' heights, in the units of its inputs.
 */
#include "print/PageFrames.h"

#include <algorithm>

PageFrames pageFrames(QSizeF paper, const Margins &m, double headerHeight, double footerHeight, int index)
{
    // On an odd index with mirroring on, the gutter moves to the right: left 20, right 10, gutter
    // 5 give 10 on the left and 25 on the right.
    const bool mirrored = m.mirrorMargins && index % 2 == 1;
    const double left = mirrored ? m.right : m.left + m.gutter;
    const double right = mirrored ? m.left + m.gutter : m.right;
    const double width = paper.width() - left - right;
    PageFrames f;
    f.header = QRectF(left, m.header, width, headerHeight);
    f.footer = QRectF(left, paper.height() - m.footer - footerHeight, width, footerHeight);
    // The text keeps off a frame by the space the frame keeps inside it.
    double top = m.top;
    // A missing block leaves the plain margin.
    if (headerHeight > 0)
        top = std::max(top, f.header.bottom() + m.hfInternalMargin);
    double bottom = paper.height() - m.bottom;
    if (footerHeight > 0)
        bottom = std::min(bottom, f.footer.top() - m.hfInternalMargin);
    f.body = QRectF(left, top, width, std::max(0.0, bottom - top));
    return f;
}
