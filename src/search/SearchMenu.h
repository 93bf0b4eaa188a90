#pragma once

#include "search/EditorSearch.h"

#include <QList>

class DocumentSearch;
class ProgramContext;
class QAction;
class QWidget;
class TextDocument;

// The search and text commands of a text document for its menu "Edycja",
// and "Seria zamian" for its tools bar.
struct SearchItems {
    DocumentSearch *commands = nullptr;
    QAction *mFind = nullptr;
    QAction *mFindPrev = nullptr;
    QAction *mFindNext = nullptr;
    QAction *mReplace = nullptr;
    QAction *mGoToLine = nullptr;
    QAction *mBracket = nullptr;
    QAction *mMultiReplace = nullptr;
    QAction *tMultiReplace = nullptr;
    // "Szukaj w plikach...": the frame answers it, since the search in files
    // outlives any one document.
    QAction *mFindInFiles = nullptr;

    // The menu items in their order.
    QList<QAction *> menuItems() const
    {
        return {mFind, mFindPrev, mFindNext, mReplace, mGoToLine, mBracket, mMultiReplace, mFindInFiles};
    }
};

// window: the document window, parent of the actions and the dialogs.
SearchItems createSearchItems(TextDocument &document, ProgramContext &context, QWidget *window);
