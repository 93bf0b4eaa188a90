#include "ui/Actions.h"

#include "ui/Icons.h"

#include <QAction>

QAction *makeAction(QObject *parent, const ActionSpec &spec)
{
    auto *action = new QAction(spec.text, parent);
    action->setObjectName(QString::fromLatin1(spec.name));
    if (spec.icon)
        action->setIcon(themeIcon(spec.icon));
    action->setShortcut(spec.shortcut);
    action->setCheckable(spec.checkable);
    if (!spec.barText.isEmpty())
        action->setIconText(spec.barText);
    // Without a hint Qt's tool tip is the menu text without "&" and "...".
    if (!spec.hint.isEmpty()) {
        action->setToolTip(spec.hint);
        action->setStatusTip(spec.hint);
    }
    return action;
}
