/*
 * Places the replace question's top-left on screen: horizontally inside the client area where it
 * fits, vertically 4 pixels below or above the occurrence's line.
 */
#include "search/ConfirmPlacement.h"

QPoint confirmBoxPlace(QPoint occurrenceTop, int lineHeight, const QRect &client, QSize box)
{
    const int y1 = occurrenceTop.y();
    const int y2 = y1 + lineHeight;
    int left = occurrenceTop.x();
    // A box wider than the client is centred on it: a 600-wide box on a 400-wide client at left
    // 100 gets left 0.
    if (box.width() >= client.width())
        left = client.left() - (box.width() - client.width()) / 2;
    else if (left + box.width() > client.left() + client.width())
        left = client.left() + client.width() - box.width();
    // Below the upper two thirds the box goes above the occurrence.
    const int top = y2 > client.top() + client.height() * 2 / 3 ? y1 - box.height() - 4 : y2 + 4;
    return QPoint(left, top);
}
