/*
 * Inserts a list of actions into a host widget just before a marker action (or at its end) and
 * removes them again. Entries are kept as QPointer, so clear and items skip actions deleted in the
 * meantime.
 */
#include "shell/ItemGroup.h"

#include <QWidget>

ItemGroup::ItemGroup(QWidget *host, QAction *before)
    : m_host(host), m_before(before)
{
}

void ItemGroup::link(const QList<QAction *> &items)
{
    // Clearing first means linking replaces what the group showed before; the items are never
    // added on top of it.
    clear();
    for (QAction *a : items) {
        m_host->insertAction(m_before, a);
        m_items.append(a);
    }
}

void ItemGroup::clear()
{
    for (const QPointer<QAction> &a : std::as_const(m_items))
        if (a)
            m_host->removeAction(a);
    m_items.clear();
}

QList<QAction *> ItemGroup::items() const
{
    QList<QAction *> result;
    for (const QPointer<QAction> &a : m_items)
        if (a)
            result.append(a);
    return result;
}
