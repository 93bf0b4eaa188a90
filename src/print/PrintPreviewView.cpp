/*
 * Shows one renderer page inside a scroll area. A child Page widget is sized by relayout() to the
 * page at the current scale and paints it through the renderer, scaled from dots to pixels by
 * pixelsPerDot(). Navigation clamps the index to the pages laid out so far, and mouse presses on
 * the sheet or the bare viewport become mouseDown.
 */
#include "print/PrintPreviewView.h"

#include "print/PageRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

// The sheet of paper: the page painted at the view's scale, with a shadow.
class PrintPreviewView::Page : public QWidget {
public:
    explicit Page(PrintPreviewView *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!m_view->m_renderer)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double scale = m_view->pixelsPerDot();
        painter.scale(scale, scale);
        m_view->m_renderer->paintPage(painter, m_view->m_page);
    }

private:
    PrintPreviewView *m_view;
};

PrintPreviewView::PrintPreviewView(QWidget *parent) : QScrollArea(parent), m_sheet(new Page(this))
{
    setObjectName(QStringLiteral("SynEditPrintPreview"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(m_sheet);
    setWidgetResizable(false);
    // Both filters lead to eventFilter, so a press anywhere in the preview reaches mouseDown.
    m_sheet->installEventFilter(this);
    viewport()->installEventFilter(this);
}

void PrintPreviewView::setRenderer(const PageRenderer *renderer)
{
    m_renderer = renderer;
    m_page = 0;
    relayout();
    showPage(0);
}

void PrintPreviewView::pagesChanged()
{
    m_sheet->update();
}

int PrintPreviewView::pageCount() const
{
    return m_renderer ? m_renderer->pageCount() : 0;
}

void PrintPreviewView::first() { showPage(0); }
void PrintPreviewView::previous() { showPage(m_page - 1); }
void PrintPreviewView::next() { showPage(m_page + 1); }
void PrintPreviewView::last() { showPage(pageCount() - 1); }

void PrintPreviewView::showPage(int index)
{
    // With no pages the upper bound is max(0, -1) = 0, so std::clamp never gets a high below its
    // low.
    m_page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    m_sheet->update();
    emit previewPage(pageNumber());
}

void PrintPreviewView::setScaleMode(ScaleMode mode)
{
    m_mode = mode;
    relayout();
}

void PrintPreviewView::setScalePercent(int percent)
{
    m_percent = std::clamp(percent, 1, 1000);
    m_mode = ScaleMode::User;
    relayout();
}

double PrintPreviewView::pixelsPerDot() const
{
    if (!m_renderer)
        return 0.1;
    const QSizeF page = m_renderer->pageSizeDots();
    // 8 pixels of gap stay on each side of the sheet.
    const QSize room = viewport()->size() - QSize(16, 16);
    switch (m_mode) {
    case ScaleMode::WholePage:
        // Example: a room of 584 by 784 for an A4 page of about 9921 by 14031 dots gives
        // min(0.0589, 0.0559) = 0.0559; the 0.01 floor covers a tiny viewport.
        return std::max(0.01, std::min(room.width() / page.width(), room.height() / page.height()));
    case ScaleMode::PageWidth:
        return std::max(0.01, (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / page.width());
    case ScaleMode::User:
        break;
    }
    // Example: 100 percent at 96 dpi is 96 / 1200 = 0.08 pixels per dot, the page at its real
    // size.
    return m_percent / 100.0 * logicalDpiX() / PageRenderer::dotsPerInch;
}

int PrintPreviewView::scalePercent() const
{
    if (m_mode == ScaleMode::User)
        return m_percent;
    // Inverts the User formula: 0.0559 pixels per dot at 96 dpi gives 0.0559 * 1200 / 96 * 100,
    // about 70 percent.
    return int(std::lround(pixelsPerDot() * PageRenderer::dotsPerInch / logicalDpiX() * 100));
}

void PrintPreviewView::relayout()
{
    if (!m_renderer)
        return;
    const QSizeF page = m_renderer->pageSizeDots() * pixelsPerDot();
    m_sheet->resize(std::max(1, int(page.width())), std::max(1, int(page.height())));
    m_sheet->update();
}

void PrintPreviewView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A user percentage does not depend on the viewport, so only the fitting modes resize the
    // sheet.
    if (m_mode != ScaleMode::User)
        relayout();
}

bool PrintPreviewView::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_sheet || watched == viewport()) && event->type() == QEvent::MouseButtonPress) {
        emit mouseDown(static_cast<QMouseEvent *>(event)->button());
        // Returning true keeps the press from the scroll area.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}
