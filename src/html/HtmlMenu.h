#pragma once

#include <QList>

class Editor;
class ProgramContext;
class QAction;
class QMenu;
class QWidget;

// The HTML commands of a text document: the menu "Wstaw" with its submenu
// "HTML" (mInsHTML), and the items of the HTML toolbar, both acting on the
// given editor. parent owns them; every item is named after its command.
struct HtmlItems {
    QMenu *mInsert = nullptr;
    QList<QAction *> toolbar; // in toolbar order, separators included
};

HtmlItems createHtmlItems(Editor *editor, ProgramContext &context, QWidget *parent);
