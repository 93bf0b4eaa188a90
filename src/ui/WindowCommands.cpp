/*
 * The Okno menu commands on an MDI area: tiling the visible windows, cascading, minimising them
 * all, and a window list that rebuilds itself each time the menu opens. Menu actions look up the
 * area from the owner sub-window only when triggered, so a window moved to another area needs no
 * menu change, and a window with no area makes them do nothing.
 */
#include "ui/WindowCommands.h"

#include "program/WindowTiling.h"
#include "ui/Actions.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace WindowCommands {

namespace {

// Entries after the menu's last separator are the previous list.
void fillWindowList(QMenu *menu, QMdiArea *area)
{
    // Deleting an action removes it from the menu; the fixed commands above the separator stay.
    // The menu must hold that separator, or every entry would go.
    QList<QAction *> actions = menu->actions();
    while (!actions.isEmpty() && !actions.constLast()->isSeparator())
        delete actions.takeLast();
    if (!area)
        return;
    const QMdiSubWindow *active = area->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder)) {
        // Only the first nine windows get an &1 to &9 accelerator; the tenth onwards show the bare
        // title.
        const QString caption = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(w->windowTitle())
                                            : w->windowTitle();
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(w == active);
        // The guards turn a click on an entry whose window or area has since been deleted into
        // nothing.
        QPointer<QMdiArea> areaGuard(area);
        QPointer<QMdiSubWindow> target(w);
        QObject::connect(a, &QAction::triggered, menu, [areaGuard, target] {
            if (areaGuard && target)
                bringForward(areaGuard, target);
        });
        ++number;
    }
}

} // namespace

void tile(QMdiArea *area, Arrangement arrangement)
{
    QList<QMdiSubWindow *> windows;
    // Minimised and hidden windows keep their place and are left out of the count.
    for (QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible())
            windows << w;
    const QList<QRect> rects = WindowTiling::tile(
        area->viewport()->rect(), int(windows.size()),
        arrangement == Arrangement::Stacked ? WindowTiling::Tiling::Stacked
                                            : WindowTiling::Tiling::SideBySide);
    // WindowTiling must return one rectangle per window, matched to the windows in creation order.
    for (int i = 0; i < windows.size(); ++i) {
        if (windows.at(i)->isMaximized())
            windows.at(i)->showNormal();
        windows.at(i)->setGeometry(rects.at(i));
    }
}

void cascade(QMdiArea *area)
{
    area->cascadeSubWindows();
}

void minimizeAll(QMdiArea *area)
{
    // Qt lines the minimised windows up along the bottom itself.
    for (QMdiSubWindow *w : area->subWindowList(QMdiArea::StackingOrder))
        w->showMinimized();
}

void bringForward(QMdiArea *area, QMdiSubWindow *window)
{
    if (window->isMinimized())
        window->showNormal();
    area->setActiveSubWindow(window);
}

QMenu *createWindowMenu(QMdiSubWindow *owner, QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("&Okno"), parent);
    menu->setObjectName(QStringLiteral("mWindow"));
    auto add = [&](const ActionRow &row, auto command) {
        QAction *a = makeAction(menu, row);
        menu->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [owner, command] {
            if (QMdiArea *area = owner->mdiArea())
                command(area);
        });
    };
    // mWinHor stacks the windows one above the other, and mWinVer puts them side by side.
    add({.name = "mWinHor", .text = QStringLiteral("Sąsiadująco w pionie"),
         .icon = "view-split-top-bottom"},
        [](QMdiArea *area) { tile(area, Arrangement::Stacked); });
    add({.name = "mWinVer", .text = QStringLiteral("Sąsiadująco w poziomie"),
         .icon = "view-split-left-right"},
        [](QMdiArea *area) { tile(area, Arrangement::SideBySide); });
    add({.name = "mWinCasc", .text = QStringLiteral("Kaskada"), .icon = "window-duplicate"},
        &cascade);
    add({.name = "mWinMin", .text = QStringLiteral("Minimalizuj okna"), .icon = "window-minimize"},
        &minimizeAll);
    menu->addSeparator();
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, owner] { fillWindowList(menu, owner->mdiArea()); });
    return menu;
}

} // namespace WindowCommands
