#pragma once

#include "shell/TfMain.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

// The main window's document windows of one kind, in the area's order.
template <typename Window>
QList<Window *> windowsOf(const TfMain &main)
{
    QList<Window *> windows;
    for (QMdiSubWindow *w : main.mdiArea()->subWindowList())
        if (auto *doc = qobject_cast<Window *>(w))
            windows.append(doc);
    return windows;
}
