#pragma once

#include "print/PrintSettings.h"

#include <QRectF>
#include <QSizeF>

// Where a printed page's header, footer and text stand, in millimetres
// from the paper's corner.
struct PageFrames {
    QRectF header; // no height when the page has no header
    QRectF footer;
    QRectF body; // the rows of text
};

// The frames of page index (from 0; odd ones are the even pages that mirror
// the margins). headerHeight and footerHeight are the blocks' full heights,
// their lines and internal margins, 0 for none. The header stands at its
// distance from the top edge, the footer at its distance from the bottom,
// and the text between the top and bottom margins, moved off a header or
// footer that reaches past them (no room left: no height).
PageFrames pageFrames(QSizeF paper, const Margins &margins, double headerHeight, double footerHeight,
                      int index);
