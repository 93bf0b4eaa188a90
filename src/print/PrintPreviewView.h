#pragma once

#include <QScrollArea>

class PageRenderer;

// Shows one page of a renderer at a time, at a scale: the whole page, the
// page's width, or a percentage of its real size. Pages laid out later
// (pageCountChanged()) can be reached as they come.
class PrintPreviewView : public QScrollArea {
    Q_OBJECT
public:
    enum class ScaleMode { WholePage, PageWidth, User };

    explicit PrintPreviewView(QWidget *parent = nullptr);

    void setRenderer(const PageRenderer *renderer);
    // The renderer laid out more pages, or finished (the page count in headers changes).
    void pagesChanged();

    int pageNumber() const { return m_page + 1; } // from 1
    int pageCount() const;
    void first();
    void previous();
    void next();
    void last();

    ScaleMode scaleMode() const { return m_mode; }
    void setScaleMode(ScaleMode mode);
    // The percentage shown now (computed in the two fitting modes).
    int scalePercent() const;
    void setScalePercent(int percent); // switches to User

signals:
    void previewPage(int pageNumber); // a page is shown (OnPreviewPage)
    void mouseDown(Qt::MouseButton button); // (OnMouseDown)

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int index);
    void relayout();
    double pixelsPerDot() const;

    class Page;
    Page *m_sheet;
    const PageRenderer *m_renderer = nullptr;
    int m_page = 0;
    ScaleMode m_mode = ScaleMode::WholePage;
    int m_percent = 100;
};
