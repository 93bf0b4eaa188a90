#pragma once

#include <QList>

class ProgramContext;
class QAction;
class QMenu;
class QWidget;
class TextDocument;

// The HTML commands of a text document: the menu "Wstaw" with its submenu
// "HTML" (mInsHTML), the items of the HTML toolbar and the submenu "HTML" of
// "Narzędzia", all acting on the given document's text. parent owns them and
// their dialogs stand over it; every item is named after its command.
struct HtmlItems {
    QMenu *mInsert = nullptr;
    QList<QAction *> toolbar; // in toolbar order, separators included
    QMenu *mToolHTML = nullptr; // "Narzędzia" → "HTML": the tag commands and the BODY editor
};

HtmlItems createHtmlItems(TextDocument &document, ProgramContext &context, QWidget *parent);
