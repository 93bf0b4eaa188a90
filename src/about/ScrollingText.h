#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

// Lines that scroll upwards without end, one pixel a step, centred and not
// wrapped; the scrolling runs while the widget is shown.
class ScrollingText : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingText(const QStringList &lines, QWidget *parent = nullptr);

    static constexpr int StepMs = 90;

    const QStringList &lines() const { return m_lines; }
    // How far the text has moved up from its start below the bottom edge.
    int offset() const { return m_offset; }
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QStringList m_lines;
    int m_offset = 0;
    QTimer m_timer;
};
