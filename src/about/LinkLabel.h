#pragma once

#include <QLabel>

// A label that acts as a link: sky blue while the mouse is over it, white
// otherwise, a hand cursor, and `clicked` on a left click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // The motto takes clicks but keeps its colour under the mouse.
    void setHoverHighlight(bool on) { m_hoverHighlight = on; }

    static QColor normalColour();
    static QColor hoverColour();

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColour(const QColor &colour);

    bool m_hoverHighlight = true;
};
