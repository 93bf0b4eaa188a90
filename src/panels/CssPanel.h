#pragma once

#include "panels/SnippetTreePanel.h"

// pnlCSS ("CSS / CSS2"): the tree of CSS properties and some of their values.
class CssPanel : public SnippetTreePanel {
    Q_OBJECT
public:
    explicit CssPanel(ActiveDocument activeDocument, QWidget *parent = nullptr);
    QTreeWidget *pCSSList() const { return tree(); }
};
