#pragma once

#include <QAction>
#include <QList>
#include <QPointer>

class QWidget;

// A placeholder in a menu, the menu bar or a toolbar of the main window that
// shows the items of the active document window. Linking another document's
// items replaces what the group showed before.
class ItemGroup {
public:
    // The items go into host before `before` (at the end when it is null).
    ItemGroup(QWidget *host, QAction *before);

    void link(const QList<QAction *> &items);
    void clear();
    QList<QAction *> items() const;

private:
    QWidget *m_host;
    QPointer<QAction> m_before;
    QList<QPointer<QAction>> m_items;
};
