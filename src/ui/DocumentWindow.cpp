/*
 * Implements the part shared by text and hex document windows: the file commands, reacting when
 * another program changes the file, saving, and closing with its question. showDocument ties the
 * document's signals and its watch's signals to this window. fileChangedOutside and SaveFile
 * consult the watch before either side is replaced. askToClose and closeEvent share
 * m_closeAccepted, so the question is asked only once. changeEvent records the normal geometry,
 * which closeEvent stores as the placement for the next window of this kind.
 */
#include "ui/DocumentWindow.h"

#include "model/FileWatch.h"
#include "program/ProgramValues.h"
#include "ui/Actions.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>

DocumentWindow::DocumentWindow(QWidget *parent) : QMdiSubWindow(parent)
{
    // Once closed, the window is deleted; the closing signal lets others learn of it first.
    setAttribute(Qt::WA_DeleteOnClose);
}

QRect DocumentWindow::normalPlace() const
{
    const bool normal = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    // While the window is maximised or minimised, geometry() is not its normal place, so the
    // geometry saved by changeEvent is given instead, when one was saved.
    return normal || !m_normalGeometry.isValid() ? geometry() : m_normalGeometry;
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
    // The caller names this button, so each kind of window can give it its own object name.
    QAction *closeButton = makeAction(this, {.name = closeButtonName, .text = QStringLiteral("Zamknij"),
                                             .hint = QStringLiteral("Zamknij okno"), .icon = "window-close"});
    connect(mSave, &QAction::triggered, this, &DocumentWindow::mSaveClick);
    connect(tSave, &QAction::triggered, this, &DocumentWindow::mSaveClick);
    connect(mSaveAs, &QAction::triggered, this, &DocumentWindow::mSaveAsClick);
    connect(mClose, &QAction::triggered, this, &DocumentWindow::mCloseClick);
    connect(closeButton, &QAction::triggered, this, &DocumentWindow::mCloseClick);
    return closeButton;
}

void DocumentWindow::showDocument(Document &document)
{
    // The caption shows the file's name without its folder.
    const auto showName = [this, &document] {
        setWindowTitle(QFileInfo(document.fileName()).fileName());
        emit statusChanged();
    };
    showName();
    // The lambda holds the document by reference; using this as the context ends the connection
    // along with the window.
    connect(&document, &Document::fileNameChanged, this, showName);
    connect(&document, &Document::modifiedChanged, this, &DocumentWindow::statusChanged);
    connect(&document, &Document::progressChanged, this, &DocumentWindow::progressChanged);
    connect(&document.watch(), &FileWatch::changed, this, &DocumentWindow::fileChangedOutside);
    connect(&document.watch(), &FileWatch::vanished, this, &DocumentWindow::fileVanished);
    // Coming to the front, the window looks at its file again.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [&document](Qt::WindowStates was, Qt::WindowStates now) {
        // Only the change into the active state makes the watch look again, not every state
        // change.
        if ((now & Qt::WindowActive) && !(was & Qt::WindowActive))
            document.watch().look();
    });
    // Switching back from another program also makes the watch look again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [&document](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            document.watch().look();
    });
}

QString DocumentWindow::changedOutsideText() const
{
    return QStringLiteral("Plik \"%1\" został zmieniony przez inny program.")
        .arg(QDir::toNativeSeparators(fileName()));
}

void DocumentWindow::fileChangedOutside()
{
    // While long work runs, the change is put off rather than dropped.
    if (!document().mayClose()) {
        // Long work reads the text (a compressed copy): after it, the change is told again.
        document().watch().tellAgainLater();
        return;
    }
    // Unmodified text has nothing to lose, so the file is read again without asking.
    if (!isModified()) {
        if (reloadFromDisk())
            emit hint(QStringLiteral("Plik został zmieniony przez inny program i wczytany ponownie"));
        return;
    }
    const QString question = changedOutsideText() + QStringLiteral(" Wczytać go ponownie i utracić zmiany w programie?");
    // Any answer but Yes, whether No or Cancel, keeps the text in the program.
    if (Prompts::current().confirm(window(), question) == TfConfBox::Yes) {
        reloadFromDisk();
        return;
    }
    // The text stays, to be saved over the file (which asks first).
    document().watch().acknowledge();
    // Marked as modified, so closing asks to save and "Zapisz" writes the text.
    document().setModified(true);
}

void DocumentWindow::fileVanished()
{
    // The text now exists only in memory; marking it modified makes closing ask to save it.
    document().setModified(true);
    emit hint(QStringLiteral("Plik \"%1\" został usunięty przez inny program; zapisanie utworzy go ponownie")
                  .arg(QDir::toNativeSeparators(fileName())));
}

void DocumentWindow::showError(const QString &message)
{
    Prompts::current().standardError(window(), message);
}

bool DocumentWindow::SaveFile(const QString &fileName)
{
    // Another program's version of the file is not replaced without a word.
    const bool sameFile = !document().isUntitled()
                          && QFileInfo(fileName).absoluteFilePath() == document().watch().path();
    // The question comes only when the target is this document's own file, still exists, and was
    // changed on disk. No or Cancel writes nothing.
    if (sameFile && QFileInfo(fileName).isFile() && document().watch().changedOnDisk()
        && Prompts::current().confirm(window(), changedOutsideText() + QStringLiteral(" Zastąpić go?"))
               != TfConfBox::Yes)
        return false;
    // Checked after the question, so a refusal at either step writes nothing.
    if (!readyToSave())
        return false;
    QString error;
    if (document().saveAs(fileName, &error))
        return true;
    // A failure without a message shows no box.
    if (!error.isEmpty())
        showError(error);
    return false;
}

bool DocumentWindow::RestoreFromJournal(const JournalEntry &entry)
{
    QString error;
    if (!document().restore(entry, &error)) {
        showError(error);
        return false;
    }
    // Called only after a successful restore, so the subclass updates its view only with what was
    // brought back.
    restored();
    return true;
}

void DocumentWindow::mSaveClick()
{
    if (document().isUntitled()) {
        // An untitled document has no name to write to, so "Zapisz" acts as "Zapisz jako...".
        mSaveAsClick();
        return;
    }
    SaveFile(fileName());
}

void DocumentWindow::mSaveAsClick()
{
    QString path;
    saveThroughDialog(&path);
}

DocumentWindow::CloseAnswer DocumentWindow::askToClose()
{
    if (!isModified())
        return CloseAnswer::Accepted;
    const int answer = Prompts::current().confirm(
        window(), QStringLiteral("Plik ") + fileName() + QStringLiteral(" nie został zapisany!!! Zapisać?"));
    // No lets the changes go and closes. Anything other than Yes or No, i.e. Cancel, keeps the
    // window open.
    if (answer == TfConfBox::No)
        return CloseAnswer::Accepted;
    if (answer != TfConfBox::Yes)
        return CloseAnswer::Refused;
    if (!document().isUntitled())
        return SaveFile(fileName()) ? CloseAnswer::Accepted : CloseAnswer::Failed;
    QString path;
    switch (saveThroughDialog(&path)) {
    case SaveOutcome::Written:
        return CloseAnswer::Accepted;
    case SaveOutcome::Cancelled:
        // Cancelling the save dialog is a refusal, not a failure.
        return CloseAnswer::Refused;
    case SaveOutcome::Failed:
        break;
    }
    return CloseAnswer::Failed;
}

DocumentWindow::CloseAnswer DocumentWindow::closeWindow()
{
    // Work the window must see through blocks closing without asking anything.
    if (!mayCloseNow())
        return CloseAnswer::Refused;
    const CloseAnswer answer = askToClose();
    if (answer == CloseAnswer::Accepted) {
        // Set before close() so that closeEvent does not ask a second time.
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
    // A close that did not come through closeWindow, such as from the title bar, asks its question
    // here.
    if (!m_closeAccepted && askToClose() != CloseAnswer::Accepted) {
        event->ignore();
        return;
    }
    // Any further close event for this window passes without asking again.
    m_closeAccepted = true;
    // The next window of this kind opens where this one was.
    storePlacement(this, placementPath(), normalPlace());
    emit closing();
    QMdiSubWindow::closeEvent(event);
}

void DocumentWindow::changeEvent(QEvent *event)
{
    // Leaving the normal state, the geometry is still the normal one. The
    // state is followed here rather than taken from the event: a document
    // area also sends changes whose old state is not the one it had.
    if (event->type() == QEvent::WindowStateChange) {
        // For example, going from normal to maximised saves the geometry and then clears the flag;
        // going from maximised to minimised saves nothing, so the normal geometry is kept.
        if (m_inNormalState)
            m_normalGeometry = geometry();
        m_inNormalState = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    }
    QMdiSubWindow::changeEvent(event);
}
