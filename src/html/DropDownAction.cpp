/*
 * Gives an action that holds a menu a tool button of its own in each toolbar it is added to. The
 * button copies the action's name, icon, texts and tips as they are when the widget is made, and
 * opens the menu as soon as it is clicked.
 */
#include "html/DropDownAction.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

DropDownAction::DropDownAction(QMenu *menu, QObject *parent)
    : QWidgetAction(parent), m_menu(menu)
{
}

QWidget *DropDownAction::createWidget(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(m_menu);
    button->setIcon(icon());
    button->setText(text());
    button->setToolTip(toolTip());
    button->setStatusTip(statusTip());
    button->setToolButtonStyle(icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // Inside a toolbar the button takes the bar's icon size, so it matches the other buttons
    // there.
    if (auto *bar = qobject_cast<QToolBar *>(parent))
        button->setIconSize(bar->iconSize());
    return button;
}
