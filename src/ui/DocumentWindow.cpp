#include "ui/DocumentWindow.h"

#include "program/ProgramValues.h"
#include "ui/Actions.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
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

QAction *DocumentWindow::createFileActions(const char *closeButtonName)
{
    mSave = makeAction(this, {.name = "mSave", .text = QStringLiteral("Zapisz"),
                              .hint = QStringLiteral("Zapisz"),
                              .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
                              .icon = "document-save"});
    mSaveAs = makeAction(this, {.name = "mSaveAs", .text = QStringLiteral("Zapisz jako..."),
                                .hint = QStringLiteral("Zapisz jako"),
                                .shortcut = QKeySequence(Qt::Key_F12), .icon = "document-save-as"});
    mClose = makeAction(this, {.name = "mClose", .text = QStringLiteral("Zamknij"),
                               .hint = QStringLiteral("Zamyka bieżący dokument"),
                               .shortcut = QKeySequence(Qt::CTRL | Qt::Key_F4),
                               .icon = "window-close"});
    // Toolbar buttons share the menu items' commands but carry their own hints.
    tSave = makeAction(this, {.name = "tSave", .text = QStringLiteral("Zapisz"),
                              .hint = QStringLiteral("Zapisz"), .icon = "document-save"});
    QAction *closeButton = makeAction(this, {.name = closeButtonName, .text = QStringLiteral("Zamknij"),
                                             .hint = QStringLiteral("Zamknij okno"), .icon = "window-close"});
    connect(mSave, &QAction::triggered, this, &DocumentWindow::mSaveClick);
    connect(tSave, &QAction::triggered, this, &DocumentWindow::mSaveClick);
    connect(mSaveAs, &QAction::triggered, this, &DocumentWindow::mSaveAsClick);
    connect(mClose, &QAction::triggered, this, &DocumentWindow::mCloseClick);
    connect(closeButton, &QAction::triggered, this, &DocumentWindow::mCloseClick);
    return closeButton;
}

void DocumentWindow::setFileNameShown(const QString &fileName)
{
    setWindowTitle(QFileInfo(fileName).fileName());
    emit statusChanged();
}

void DocumentWindow::mSaveClick()
{
    if (isUntitled(FileName)) {
        mSaveAsClick();
        return;
    }
    if (SaveFile(FileName)) {
        IsModified = false;
        ShowModified();
    }
}

void DocumentWindow::mSaveAsClick()
{
    QString path;
    if (saveThroughDialog(&path) != SaveOutcome::Written)
        return;
    FileName = path;
    setFileNameShown(FileName);
    IsModified = false;
    ShowModified();
}

DocumentWindow::CloseAnswer DocumentWindow::askToClose()
{
    if (!IsModified)
        return CloseAnswer::Accepted;
    const int answer = Prompts::current().confirm(
        window(), QStringLiteral("Plik ") + FileName + QStringLiteral(" nie został zapisany!!! Zapisać?"));
    if (answer == TfConfBox::No)
        return CloseAnswer::Accepted;
    if (answer != TfConfBox::Yes)
        return CloseAnswer::Refused;
    if (!isUntitled(FileName))
        return SaveFile(FileName) ? CloseAnswer::Accepted : CloseAnswer::Failed;
    QString path;
    switch (saveThroughDialog(&path)) {
    case SaveOutcome::Written:
        return CloseAnswer::Accepted;
    case SaveOutcome::Cancelled:
        return CloseAnswer::Refused;
    case SaveOutcome::Failed:
        break;
    }
    return CloseAnswer::Failed;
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
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    storePlacement(this, placementPath(), normal ? geometry() : m_normalGeometry);
    emit closing();
    QMdiSubWindow::closeEvent(event);
}

void DocumentWindow::changeEvent(QEvent *event)
{
    // Leaving the normal state, the geometry is still the normal one. The
    // state is followed here rather than taken from the event: a document
    // area also sends changes whose old state is not the one it had.
    if (event->type() == QEvent::WindowStateChange) {
        if (m_inNormalState)
            m_normalGeometry = geometry();
        m_inNormalState = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    }
    QMdiSubWindow::changeEvent(event);
}
