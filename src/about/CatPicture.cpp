/*
 * Paints the About box's cat with QPainter onto a fixed 190 × 142 pixmap on a dark fill. Shapes
 * are drawn back to front, so each one covers those before it. The dark 2-pixel pen outlines every
 * shape until the whiskers switch to a thin light pen.
 */
#include "about/CatPicture.h"

#include <QPainter>
#include <QPainterPath>

QPixmap catPicture()
{
    QPixmap pixmap(190, 142);
    pixmap.fill(QColor(0x1c, 0x2a, 0x4a));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fur(0xf0, 0xa0, 0x40), dark(0x30, 0x20, 0x10);
    p.setPen(QPen(dark, 2));
    p.setBrush(fur);

    // Ears, then the head over their bases.
    p.drawPolygon(QPolygonF({QPointF(52, 52), QPointF(60, 8), QPointF(88, 36)}));
    p.drawPolygon(QPolygonF({QPointF(138, 52), QPointF(130, 8), QPointF(102, 36)}));
    p.drawEllipse(QRectF(45, 24, 100, 96));

    // Eyes with slit pupils.
    p.setBrush(QColor(0xa8, 0xd8, 0x50));
    p.drawEllipse(QRectF(68, 54, 20, 16));
    p.drawEllipse(QRectF(102, 54, 20, 16));
    p.setBrush(dark);
    // Each pupil is centred in its eye: the left eye spans x 68 to 88 and its pupil 75 to 81, both
    // centred on 78.
    p.drawEllipse(QRectF(75, 55, 6, 14));
    p.drawEllipse(QRectF(109, 55, 6, 14));

    // Nose, mouth and whiskers.
    p.setBrush(QColor(0xe0, 0x70, 0x80));
    p.drawPolygon(QPolygonF({QPointF(89, 80), QPointF(101, 80), QPointF(95, 87)}));
    p.setBrush(Qt::NoBrush);
    QPainterPath mouth;
    mouth.moveTo(95, 87);
    mouth.quadTo(95, 96, 86, 95);
    mouth.moveTo(95, 87);
    mouth.quadTo(95, 96, 104, 95);
    p.drawPath(mouth);
    p.setPen(QPen(QColor(0xf8, 0xf8, 0xf8), 1.5));
    for (int dy : {-4, 2, 8}) {
        // With dy of -4, 2 and 8 the outer ends fall at y 76, 88 and 100, so the whiskers fan out
        // from the muzzle.
        p.drawLine(QPointF(80, 86), QPointF(22, 84 + dy * 2));
        p.drawLine(QPointF(110, 86), QPointF(168, 84 + dy * 2));
    }
    return pixmap;
}
