#pragma once

#include "panels/ActiveDocument.h"
#include "panels/SnippetTree.h"

#include <QDockWidget>
#include <QIcon>
#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

// A dockable tree of snippets (the HTML and CSS panels). A click on an item
// puts its snippet around the active text document's selection. Expanding or
// collapsing a top-level item takes away or draws the line under its row.
// The tree goes to and comes from its list file.
class SnippetTreePanel : public QDockWidget {
    Q_OBJECT
public:
    struct Setup {
        const char *panelName; // "pnlHTML"
        QString caption;       // "HTML"
        const char *treeName;  // "pHTMLList"
        SnippetForest builtIn;
        QList<QIcon> icons;    // an item's picture number indexes this list
    };
    SnippetTreePanel(Setup setup, ActiveDocument activeDocument, QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }
    SnippetForest items() const;
    void setItems(const SnippetForest &items);

    // Reads the list file into the tree. On failure the tree keeps what it
    // had, *error says why, and a file that is there but could not be used
    // is not written over until the user changes the tree.
    bool loadListFile(const QString &path, QString *error);
    // Writes the tree into the list file, unless the file is kept as above
    // (then nothing is written and the answer is true).
    bool saveListFile(const QString &path, QString *error);
    // The user expanded or collapsed an item since the tree was filled.
    bool changedByUser() const { return m_changed; }

    // pHTMLListClick / pCSSListClick: the item's snippet around the selection.
    void insertSnippet(QTreeWidgetItem *item);

private:
    void itemExpandedOrCollapsed(QTreeWidgetItem *item, bool expanded);
    QTreeWidgetItem *makeItem(const SnippetNode &node);

    ActiveDocument m_activeDocument;
    QList<QIcon> m_icons;
    QTreeWidget *m_tree = nullptr;
    bool m_filling = false;
    bool m_changed = false;
    bool m_keepFile = false; // the file could not be read: leave it for the user
};
