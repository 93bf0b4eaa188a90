#pragma once

#include "panels/ActiveDocument.h"

#include <QDockWidget>

class QListWidget;
class QListWidgetItem;

// pnlPHP: three PHP snippets in a list whose items span several lines. A
// double-click puts the snippet around the selection in two undoable steps
// and leaves the caret in front of the selection.
class PhpPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit PhpPanel(ActiveDocument activeDocument, QWidget *parent = nullptr);
    QListWidget *pPHPList = nullptr;

    // The snippets in the list's order.
    static QStringList snippets();
    // pPHPListDblClick
    void insertSnippet(QListWidgetItem *item);

private:
    ActiveDocument m_activeDocument;
};
