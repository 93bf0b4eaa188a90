/*
 * Colours the label through its palette's WindowText role. Entering switches to the hover colour
 * only when hover highlighting is on, leaving always restores white, and a left-button release
 * emits clicked.
 */
#include "about/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextColour(normalColour());
}

QColor LinkLabel::normalColour() { return Qt::white; }
QColor LinkLabel::hoverColour() { return QColor(0x87, 0xCE, 0xEB); } // sky blue

void LinkLabel::enterEvent(QEnterEvent *event)
{
    if (m_hoverHighlight)
        setTextColour(hoverColour());
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setTextColour(normalColour());
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release inside the label counts, so pressing and then dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}
