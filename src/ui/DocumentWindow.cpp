#include "ui/DocumentWindow.h"

#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QMdiArea>

DocumentWindow::DocumentWindow(QWidget *parent) : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void DocumentWindow::showIn(QMdiArea *area)
{
    area->addSubWindow(this);
    restorePlacement(this, placementPath());
    show();
    area->setActiveSubWindow(this);
    focusContent();
}

DocumentWindow::CloseAnswer DocumentWindow::closeWindow()
{
    if (!mayCloseNow())
        return CloseAnswer::Refused;
    const CloseAnswer answer = askToClose();
    if (answer == CloseAnswer::Accepted) {
        m_closeAccepted = true;
        close();
    }
    return answer;
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!mayCloseNow()) {
        event->ignore();
        return;
    }
    if (!m_closeAccepted && askToClose() != CloseAnswer::Accepted) {
        event->ignore();
        return;
    }
    m_closeAccepted = true;
    // The next window of this kind opens where this one was.
    storePlacement(this, placementPath());
    emit closing();
    QMdiSubWindow::closeEvent(event);
}
