#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

// One command of a window's menus and bars, written as a row of a table:
//   makeAction(this, {.name = "mSave", .text = u"Zapisz"_s, .hint = ..., .icon = "document-save"})
struct ActionRow {
    const char *name;            // object name: the command's own name (mSave, actCut)
    QString text;                // menu text
    QString hint = {};           // tool tip and status-bar hint; empty: the menu text, no hint
    QKeySequence shortcut = {};
    const char *icon = nullptr;  // freedesktop icon name
    bool checkable = false;
    QString barText = {};        // a shorter text for toolbar buttons
};

QAction *makeAction(QObject *parent, const ActionRow &row);

// The head of a document window's "Edycja" menu (named mEdit): undo and
// redo, then the clipboard commands, each group followed by a separator.
QMenu *createEditMenu(QWidget *parent, const QList<QAction *> &history,
                      const QList<QAction *> &clipboard);
