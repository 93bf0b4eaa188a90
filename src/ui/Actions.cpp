#include "ui/Actions.h"

#include "program/stall/StallNotes.h"
#include "ui/Icons.h"

#include <QAction>
#include <QMenu>

QAction *makeAction(QObject *parent, const ActionRow &row)
{
    auto *action = new QAction(row.text, parent);
    action->setObjectName(QString::fromLatin1(row.name));
    if (row.icon)
        action->setIcon(themeIcon(row.icon));
    action->setShortcut(row.shortcut);
    action->setCheckable(row.checkable);
    if (!row.barText.isEmpty())
        action->setIconText(row.barText);
    // Without a hint Qt's tool tip is the menu text without "&" and "...".
    if (!row.hint.isEmpty()) {
        action->setToolTip(row.hint);
        action->setStatusTip(row.hint);
    }
    // Connected before the command itself: the stall watchdog knows what
    // runs before it runs.
    QObject::connect(action, &QAction::triggered, action, [action] {
        if (StallNotes::listening())
            StallNotes::commandStarted(action->text());
    });
    return action;
}

QMenu *createEditMenu(QWidget *parent, const QList<QAction *> &history, const QList<QAction *> &clipboard)
{
    auto *menu = new QMenu(QStringLiteral("&Edycja"), parent);
    menu->setObjectName(QStringLiteral("mEdit"));
    menu->addActions(history);
    menu->addSeparator();
    menu->addActions(clipboard);
    menu->addSeparator();
    return menu;
}
