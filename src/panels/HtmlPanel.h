#pragma once

#include "panels/SnippetTreePanel.h"

// pnlHTML: the tree of HTML tags and their attributes, with a picture per item.
class HtmlPanel : public SnippetTreePanel {
    Q_OBJECT
public:
    explicit HtmlPanel(ActiveDocument activeDocument, QWidget *parent = nullptr);
    QTreeWidget *pHTMLList() const { return tree(); }
};
