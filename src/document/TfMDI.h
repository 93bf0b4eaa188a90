#pragma once

#include "document/LineFormat.h"

#include <QList>
#include <QMdiSubWindow>

class DocumentHighlighting;
class Editor;
class QAction;
class QActionGroup;
class QMenu;
class QToolBar;
class TfMain;

// A text document window: the editor cEdit, the document's name and flags,
// and the commands that save and close it.
class TfMDI : public QMdiSubWindow {
    Q_OBJECT
public:
    // Creates the window inside the main window's document area, shown and active.
    explicit TfMDI(TfMain *main);
    ~TfMDI() override;

    Editor *cEdit = nullptr;
    DocumentHighlighting *highlighting = nullptr; // the document's highlighter choice
    QToolBar *dockLeft = nullptr; // the window's left toolbar

    QString FileName;
    QString FileExt;  // extension of the loaded file, with its dot, lower case
    QString SaveExt;  // extension the chosen file type forces; empty: none
    bool IsModified = false;
    bool WithBOM = false;
    int SaveFileType = 10; // file type of dlgSaveFile, 10 is "All files"
    // How the file was written, kept for saving: its line separator and
    // whether its text came from a Unicode file (the compressed format's form).
    LineFormat lineFormat = LineFormat::CrLf;
    bool StreamUtf16 = true;

    // Item containers the main window shows while this window is active.
    QList<QAction *> contFile, contMenu, contWindow, contTBFile, contTBFormat, contTBAdvFor,
        contOpt;
    QAction *mSave = nullptr;
    QAction *mSaveAs = nullptr;
    QAction *mClose = nullptr;
    QAction *tSave = nullptr;
    QAction *TBXItem2 = nullptr;
    QAction *mOptions = nullptr;
    QAction *mSaveComp = nullptr;
    QMenu *mSaveFormat = nullptr;
    QMenu *mTools = nullptr; // "Narzędzia"
    QMenu *mWindow = nullptr; // "Okno"
    QMenu *mEdit = nullptr;   // "Edycja"
    QMenu *cPOPMenu = nullptr; // the editor's popup menu
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actCut = nullptr;
    QAction *actCopy = nullptr;
    QAction *actPaste = nullptr;
    QAction *mDel = nullptr;
    QAction *mSelectAll = nullptr;
    QMenu *mView = nullptr; // "Widok"
    QAction *actLineNum = nullptr;
    QAction *actShowGutter = nullptr;
    QAction *actShowNonPrint = nullptr;
    QAction *mFont = nullptr;
    QAction *mEditOpt = nullptr;
    QAction *mOptSave = nullptr;
    QAction *mWinHor = nullptr;
    QAction *mWinVer = nullptr;
    QAction *mWinCasc = nullptr;
    QAction *mWinMin = nullptr;
    QAction *actSaveWin = nullptr;
    QAction *actSaveISO = nullptr;
    QAction *actSaveUTF = nullptr;
    QAction *actBOMState = nullptr;
    QAction *actSaveUnix = nullptr;

    // Loads the file; on failure shows the error and leaves the window untitled and empty.
    bool OpenFile(const QString &fileName);
    // Writes the whole text in the current save mode; on failure shows the error.
    bool SaveFile(const QString &fileName);
    // Fills the untitled window from a compressed file; on failure shows the
    // error (zlib's text for damaged data) and leaves the window empty.
    bool OpenCompressed(const QString &fileName);
    void ShowModified();
    // Caret, modes and the save-format actions, shown while this window is active.
    void UpdateStatus();
    // Links this window's items into the main window and refreshes the status bar.
    void FormActivate();

    void mSaveClick();
    void mSaveAsClick();
    void mCloseClick();
    void mOptionsClick();
    void mFontClick();
    void mEditOptClick();
    void mOptSaveClick();
    // The seven per-document keys of the settings file.
    void ReadEditorSettings();
    void WriteEditorSettings();
    void FocusEditor();
    // The save dialog's file type follows the document's highlighter.
    void SyncSaveFilter();
    void mSaveCompClick();
    void actUndoExecute();
    void actRedoExecute();
    void actCutExecute();
    void actCopyExecute();
    void actPasteExecute();
    void mDelClick();
    // The actions whose shortcuts must work wherever the focus is in the main window.
    QList<QAction *> shortcutActions() const;
    // The save-format actions show the program-wide save mode and line ends.
    void showSaveFormat();

    enum class CloseAnswer { Accepted, Refused, Failed };
    // Asks to save when modified and closes the window when it may go. Failed
    // means a save went wrong (the error has been shown).
    CloseAnswer closeWindow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class SaveOutcome { Written, Cancelled, Failed };
    // The save dialog, the forced extension, the overwrite question and the write.
    SaveOutcome saveThroughDialog(QString *writtenPath);
    CloseAnswer askToClose();
    void finishClose();
    void setFileNameShown(const QString &fileName);
    void createActions();
    void createSaveFormatActions();
    void createWindowMenu();
    void createEditActions();
    void createViewActions();
    // Keys the window's own commands use are taken out of the editor's key map.
    void releaseWindowKeys();
    // After an edit, undo or redo: the modified mark and the undo and redo states.
    void changeHandling();
    // Hands decoded file text to the editor without an undo record.
    template <typename Decode> void fillEditor(qsizetype expectedBytes, Decode decode);

    TfMain *m_main;
    bool m_closeAccepted = false;
};
