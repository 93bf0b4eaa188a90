#pragma once

#include "model/Document.h"

#include <QList>
#include <QMdiSubWindow>
#include <QString>

#include <optional>

class QAction;
class QCloseEvent;
class QMdiArea;

// What the frame knows of a document window, text or hex: the items it shows
// in the frame's menus and bars while the window is active, its name and
// modified state, what the status bar shows for it, and closing with its
// question. The window tells the frame of changes by signals; the frame owns
// the window list, the task bar and the document count.
class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    // The file the window shows: its name, modified flag, saving, journal
    // entry and long work.
    virtual Document &document() const = 0;
    const QString &fileName() const { return document().fileName(); }
    bool isModified() const { return document().isModified(); }

    // Item containers: linked into the frame's menus and bars while this
    // window is active (file menu, menu bar, "Okno", the file, HTML and tools
    // bars, the options menu).
    struct Containers {
        QList<QAction *> contFile, contMenu, contWindow, contTBFile, contTBFormat, contTBAdvFor,
            contOpt;
    };
    const Containers &containers() const { return m_containers; }
    // The commands whose shortcuts work wherever the focus is in the frame.
    virtual QList<QAction *> shortcutActions() const = 0;
    // The keyboard goes back to the window's own control.
    void focusDocument() { focusContent(); }

    // The status bar panels of the active document.
    struct Status {
        QString caret;          // "     1:  1"
        QString insertMode;     // "Insert" / "Overwrite"
        QString selectionMode;  // "Normal", "Line", "Column"
    };
    virtual Status status() const = 0;

    // The typing and selection modes the status bar's popup switches; a
    // window without them gives nothing.
    enum class SelectionMode { Normal, Line, Column };
    struct EditModes {
        SelectionMode selection = SelectionMode::Normal;
        bool insert = true;
    };
    virtual std::optional<EditModes> editModes() const { return std::nullopt; }
    virtual void setSelectionMode(SelectionMode) {}
    virtual void setInsertMode(bool) {}

    // Long work the document is doing (loading or saving a big file): what and how far.
    using Progress = Document::Progress;
    std::optional<Progress> progress() const { return document().progress(); }
    // Stops that work where it can stop safely.
    void cancelWork() { document().cancelWork(); }
    // False while work runs that the window must see to its end (a save).
    bool mayCloseNow() const { return document().mayClose(); }

    // Brings back what a journal kept; false, with the error shown, when the
    // entry cannot be brought back into this window.
    bool RestoreFromJournal(const JournalEntry &entry);

    // Writes the document to fileName (the document takes the name); on
    // failure shows the error.
    bool SaveFile(const QString &fileName);
    // The file commands every document window has, made by createFileActions().
    QAction *mSave = nullptr;
    QAction *mSaveAs = nullptr;
    QAction *mClose = nullptr;
    QAction *tSave = nullptr; // "Zapisz" on the left bar

    // "Zapisz": to the window's own file, through the save dialog while untitled.
    void mSaveClick();
    // "Zapisz jako...": through the save dialog; the window takes the new name.
    void mSaveAsClick();
    void mCloseClick() { close(); }

    enum class CloseAnswer { Accepted, Refused, Failed };
    // Asks to save when modified and closes the window when it may go. Failed
    // means a save went wrong (the error has been shown).
    CloseAnswer closeWindow();

    // Puts the window into area where windows of its kind were last placed,
    // shows it and makes it the active one.
    void showIn(QMdiArea *area);
    // Where the window stands when neither maximised nor minimised.
    QRect normalPlace() const;

signals:
    // Caret, modes, name or modified state changed: the status bar follows.
    void statusChanged();
    // The window is closing for good (after its question was answered).
    void closing();
    // Long work began, went on or ended: progress() tells.
    void progressChanged();
    // A note for the status bar's hint panel.
    void hint(const QString &text);

protected:
    // Follows the document's name, modified mark and long work; called once
    // the window has made its document.
    void showDocument(Document &document);
    // After a journal's entry was brought back: what the window shows of it.
    virtual void restored() {}
    // Asked before every save; false writes nothing (the user said no to a
    // question about what would be written).
    virtual bool readyToSave() { return true; }
    // Reads the document's file again (another program changed it), keeping
    // the view where it was; false with the error shown when it cannot.
    virtual bool reloadFromDisk() = 0;
    void showError(const QString &message);
    Containers m_containers;

    // The question before closing: accepted when unmodified, saved, or the
    // user lets the changes go.
    virtual CloseAnswer askToClose();

    enum class SaveOutcome { Written, Cancelled, Failed };
    // The save dialog, its questions and the writing; *writtenPath gets the
    // name written to.
    virtual SaveOutcome saveThroughDialog(QString *writtenPath) = 0;
    // Makes mSave, mSaveAs, mClose, tSave and the left bar's "Zamknij"
    // (named closeButtonName), which it returns, wired to their commands.
    QAction *createFileActions(const char *closeButtonName);
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // kalvero.xml's storage path of this kind of window ("fMDI\", "fMDIHex\").
    virtual QString placementPath() const = 0;
    // Where the keyboard goes when the window is shown.
    virtual void focusContent() {}

private:
    // What another program did to the file, as the watch tells it.
    void fileChangedOutside();
    void fileVanished();
    QString changedOutsideText() const;

    bool m_closeAccepted = false;
    // Where the window stood before it was last maximised or minimised: Qt
    // keeps no normal geometry for a window inside a document area.
    QRect m_normalGeometry;
    bool m_inNormalState = true;
};
