/*
 * Scrolls its lines upward. A timer runs only while the widget is shown and calls step every
 * StepMs; step moves the offset by one pixel and wraps it. paintEvent draws the lines one
 * line-spacing apart, starting offset pixels above the bottom edge.
 */
#include "about/ScrollingText.h"

#include <QPainter>

ScrollingText::ScrollingText(const QStringList &lines, QWidget *parent)
    : QWidget(parent)
    , m_lines(lines)
{
    m_timer.setInterval(StepMs);
    connect(&m_timer, &QTimer::timeout, this, &ScrollingText::step);
}

void ScrollingText::step()
{
    // Once the last line has left at the top the text starts again below.
    const int travel = height() + fontMetrics().lineSpacing() * int(m_lines.size());
    m_offset = m_offset >= travel ? 0 : m_offset + 1;
    update();
}

void ScrollingText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().lineSpacing();
    int y = height() - m_offset;
    for (const QString &line : m_lines) {
        painter.drawText(QRect(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::TextSingleLine,
                         line);
        y += lineHeight;
    }
}

void ScrollingText::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void ScrollingText::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
