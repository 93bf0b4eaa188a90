#pragma once

#include <QList>

class Editor;
class ProgramContext;
class QAction;
class QMenu;
class QWidget;

// The HTML commands of a text document: the menu "Wstaw" with its submenu
// "HTML" (mInsHTML), the items of the HTML toolbar and the submenu "HTML" of
// "Narzędzia", all acting on the given editor. parent owns them; every item
// is named after its command.
struct HtmlItems {
    QMenu *mInsert = nullptr;
    QList<QAction *> toolbar; // in toolbar order, separators included
    QMenu *mToolHTML = nullptr; // "Narzędzia" → "HTML": the tag commands and the BODY editor
};

HtmlItems createHtmlItems(Editor *editor, ProgramContext &context, QWidget *parent);
