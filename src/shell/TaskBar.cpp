/*
 * Keeps a row of checkable buttons in step with the document area's windows, rebuilding all of
 * them on each refresh. A refresh runs, queued, on every window activation, on a watched window's
 * title change, and after a watched window is destroyed. Each window is watched only once, marked
 * by a dynamic property. Buttons hold a QPointer to their window, so a click after the window is
 * gone does nothing.
 */
#include "shell/TaskBar.h"

#include "ui/WindowCommands.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int ButtonWidth = 160;
}


TaskBar::TaskBar(QMdiArea *area, QWidget *parent)
    : QWidget(parent), m_area(area)
{
    setObjectName(QStringLiteral("cMDIChildren"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(2);
    m_layout->addStretch();
    setFixedHeight(26);
    // Queued: the area also reports activations while windows are torn down.
    connect(area, &QMdiArea::subWindowActivated, this, &TaskBar::refresh, Qt::QueuedConnection);
}

QList<QToolButton *> TaskBar::buttons() const
{
    // Only direct children count, so buttons that other widgets might create inside these are not
    // listed.
    return findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

void TaskBar::refresh()
{
    // Every refresh starts from nothing: the old buttons are deleted, and their connections go
    // with them.
    for (QToolButton *b : buttons())
        delete b;
    const QMdiSubWindow *active = m_area->currentSubWindow();
    int index = 0;
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        // A window that is hidden and set to delete on close, but not minimised, is on its way out
        // and gets no button; a minimised window is hidden too, yet keeps its button.
        if (window->testAttribute(Qt::WA_DeleteOnClose) && window->isHidden()
            && !window->isMinimized())
            continue; // closing
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setCheckable(true);
        // Only the current subwindow's button starts checked. A click checks another button, and
        // the next activation's refresh then sets the checks right.
        button->setChecked(window == active);
        button->setFixedWidth(ButtonWidth);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(window->windowIcon());
        button->setText(window->windowTitle());
        button->setToolTip(window->windowTitle());
        QPointer<QMdiSubWindow> target(window);
        connect(button, &QToolButton::clicked, this, [this, target] {
            if (target)
                WindowCommands::bringForward(m_area, target);
        });
        // The counter places the buttons in creation order ahead of the stretch added in the
        // constructor, so they pack to the left.
        m_layout->insertWidget(index++, button);
        // The property guard keeps repeated refreshes from stacking duplicate title and destroyed
        // connections on the same window.
        if (!window->property("taskBarWatched").toBool()) {
            window->setProperty("taskBarWatched", true);
            connect(window, &QWidget::windowTitleChanged, this, &TaskBar::refresh,
                    Qt::QueuedConnection);
            // The refresh is deferred to the event loop, so it runs after the destruction has
            // finished rather than in the middle of it.
            connect(window, &QObject::destroyed, this,
                    [this] { QTimer::singleShot(0, this, &TaskBar::refresh); });
        }
    }
}
