#pragma once

#include <QWidget>

class QHBoxLayout;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

// One flat 160-pixel button per document window, minimised ones included;
// a button shows its window's caption and activates the window.
class TaskBar : public QWidget {
    Q_OBJECT
public:
    explicit TaskBar(QMdiArea *area, QWidget *parent = nullptr);

    QList<QToolButton *> buttons() const;
    // Rebuilds the buttons from the document area.
    void refresh();

private:
    QMdiArea *m_area;
    QHBoxLayout *m_layout;
};
