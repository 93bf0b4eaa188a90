#pragma once

#include <QDockWidget>

class QPlainTextEdit;

// pnlHint: the hint of the item under the mouse, in a read-only box.
class HintPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit HintPanel(QWidget *parent = nullptr);
    QPlainTextEdit *cHintEdit = nullptr;
    void showHint(const QString &hint);
};
