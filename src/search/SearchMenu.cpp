/*
 * Creates the search commands of one document window. A single DocumentSearch built from the
 * document, the context and the window answers the actions. Each action is built by makeAction
 * from its row and has its triggered signal connected to one DocumentSearch handler. The returned
 * SearchItems hands the handler object and the actions to the caller, whose menuItems gives the
 * menu order. The one exception is mFindInFiles, which is built here but gets no handler.
 */
#include "search/SearchMenu.h"

#include "search/DocumentSearch.h"
#include "ui/Actions.h"

#include <QAction>
#include <QWidget>

SearchItems createSearchItems(TextDocument &document, ProgramContext &context, QWidget *window)
{
    SearchItems items;
    // Every action below is connected to this one object, so all the handlers run on the same
    // DocumentSearch.
    auto *commands = new DocumentSearch(document, context, window);
    items.commands = commands;
    // The lambda captures commands and window by reference and is only called inside this
    // function, so both outlive it. The pointer to member lets one helper connect each action to
    // its own handler.
    auto make = [&](const ActionRow &row, void (DocumentSearch::*handler)()) {
        QAction *action = makeAction(window, row);
        QObject::connect(action, &QAction::triggered, commands, handler);
        return action;
    };
    items.mFind = make({.name = "mFind", .text = QStringLiteral("Znajdź..."),
                        .hint = QStringLiteral("Znajdź tekst"),
                        .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F), .icon = "edit-find"},
                       &DocumentSearch::mFindClick);
    items.mFindPrev = make({.name = "mFindPrev", .text = QStringLiteral("Znajdź poprzedni"),
                            .hint = QStringLiteral("Znajdź poprzedni"),
                            .shortcut = QKeySequence(Qt::Key_F2), .icon = "go-up"},
                           &DocumentSearch::mFindPrevClick);
    items.mFindNext = make({.name = "mFindNext", .text = QStringLiteral("Znajdź następny"),
                            .hint = QStringLiteral("Znajdź następny"),
                            .shortcut = QKeySequence(Qt::Key_F3), .icon = "go-down"},
                           &DocumentSearch::mFindNextClick);
    items.mReplace = make({.name = "mReplace", .text = QStringLiteral("Znajdź i zastąp..."),
                           .hint = QStringLiteral("Znajdź i zastąp"),
                           .shortcut = QKeySequence(Qt::CTRL | Qt::Key_H),
                           .icon = "edit-find-replace"},
                          &DocumentSearch::mReplaceClick);
    // This row and the next two set no shortcut field, so the designated initializer leaves it at
    // its default.
    items.mGoToLine = make({.name = "mGoToLine", .text = QStringLiteral("Idź do linii..."),
                            .hint = QStringLiteral("Idź do linii"), .icon = "go-jump"},
                           &DocumentSearch::mGoToLineClick);
    items.mBracket = make({.name = "mBracket", .text = QStringLiteral("Ujmij..."),
                           .hint = QStringLiteral("Ujmij zaznaczony tekst"),
                           .icon = "format-text-blockquote"},
                          &DocumentSearch::mBracketClick);
    items.mMultiReplace = make({.name = "mMultiReplace", .text = QStringLiteral("Seria zamian..."),
                                .hint = QStringLiteral("Seria zamian"),
                                .icon = "edit-find-replace"},
                               &DocumentSearch::mMultiReplaceClick);
    // This is a second action for the tools bar with the same handler as mMultiReplace, so either
    // one runs mMultiReplaceClick. menuItems leaves it out.
    items.tMultiReplace = make({.name = "tMultiReplace", .text = QStringLiteral("Seria zamian"),
                                .hint = QStringLiteral("Seria zamian"),
                                .icon = "edit-find-replace"},
                               &DocumentSearch::mMultiReplaceClick);
    // This calls makeAction directly rather than make, so no DocumentSearch handler is connected
    // here. The header leaves answering it to the frame.
    items.mFindInFiles = makeAction(window, {.name = "mFindInFiles", .text = QStringLiteral("Szukaj w plikach..."),
                                             .hint = QStringLiteral("Szukaj w plikach"),
                                             .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                             .icon = "system-search"});
    return items;
}
