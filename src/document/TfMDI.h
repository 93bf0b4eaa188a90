#pragma once

#include "model/TextDocument.h"
#include "search/SearchMenu.h"
#include "ui/DocumentWindow.h"

#include <QList>

#include <memory>

class DocumentHighlighting;
class DocumentPrinting;
class Editor;
class ProgramContext;
class QAction;
class QMenu;
class QToolBar;

// A text document window: shows a TextDocument in its editor control cEdit,
// with the document's menus, bars and the commands that save and close it.
class TfMDI : public DocumentWindow {
    Q_OBJECT
public:
    // An untitled document; showIn() puts it into a document area.
    explicit TfMDI(ProgramContext &context, QWidget *parent = nullptr);
    ~TfMDI() override;

    TextDocument &document() const override { return *m_document; }
    // The editor control that shows the document.
    Editor *cEdit() const { return &m_document->editor(); }
    DocumentHighlighting *highlighting() const { return m_highlighting; } // the highlighter choice
    DocumentPrinting *printing() const { return m_printing; } // cEditPrint and the print commands

    // The window's menus and commands, under their designed names.
    struct Items {
        QToolBar *dockLeft = nullptr; // the window's left toolbar
        QAction *TBXItem2 = nullptr;  // "Zamknij" on the left bar
        QAction *TBXItem5 = nullptr;  // "Podgląd HTML" on the tools bar
        QAction *mOptions = nullptr;
        QAction *mSaveComp = nullptr;
        QMenu *mSaveFormat = nullptr;
        QMenu *mExport = nullptr; // "Eksportuj": HTML, RTF, TeX
        QMenu *mInsert = nullptr; // "Wstaw"
        QMenu *mTools = nullptr;  // "Narzędzia"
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
        SearchItems search; // "Znajdź...", ..., "Seria zamian..." and tMultiReplace
        QMenu *mView = nullptr; // "Widok"
        QAction *actLineNum = nullptr;
        QAction *actShowGutter = nullptr;
        QAction *actShowNonPrint = nullptr;
        QAction *actWordWrap = nullptr;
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
    };
    const Items &items() const { return m_items; }

    // File type of the save dialog (10 is "All files"): follows the highlighter.
    int saveFileType() const { return m_saveFileType; }

    // Texts longer than this open unwrapped ("Zawijanie wierszy" wraps them).
    static constexpr qsizetype kWrapLimit = qsizetype(1) << 20;

    // Loads the file; on failure shows the error and leaves the window
    // untitled and empty. A big file goes on loading after the call returns,
    // with progress() shown and cancelWork() to stop it.
    bool OpenFile(const QString &fileName);
    // OpenFile, then the caret goes to the start of caretLine (from 1, or the
    // last line) and the view to firstVisibleLine (from 0), once the text is in.
    bool OpenFileAt(const QString &fileName, int caretLine, int firstVisibleLine);
    // Fills the untitled window from a compressed file; on failure shows the
    // error (zlib's text for damaged data) and leaves the window empty.
    bool OpenCompressed(const QString &fileName);
    // The enabled commands, the view checks and the save-format actions,
    // then the status panels.
    void UpdateStatus();

    void mOptionsClick();
    void mFontClick();
    void mEditOptClick();
    void mOptSaveClick();
    // The per-document keys of the settings file.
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
    // The save-format actions show the program-wide save mode and line ends.
    void showSaveFormat();

    QList<QAction *> shortcutActions() const override;
    Status status() const override;
    std::optional<EditModes> editModes() const override;
    void setSelectionMode(SelectionMode mode) override;
    void setInsertMode(bool insert) override;

protected:
    QString placementPath() const override;
    void focusContent() override { FocusEditor(); }
    CloseAnswer askToClose() override;
    void restored() override;
    bool readyToSave() override;
    bool reloadFromDisk() override;

private:
    // The save dialog, the forced extension, the overwrite question and the write.
    SaveOutcome saveThroughDialog(QString *writtenPath) override;
    void createActions();
    void createSaveFormatActions();
    void createEditActions();
    void createViewActions();
    // Keys the window's own commands use are taken out of the editor's key map.
    void releaseWindowKeys();
    // After an edit, undo or redo: the undo and redo states.
    void changeHandling();
    bool startedLoading(bool started, const QString &error);
    void loaded(bool ok, const QString &error);
    // What the window shows of a document's new text: its highlighter, wrap and state.
    void showNewText();
    void applyWrapPolicy();
    void setSavingEnabled(bool enabled);
    void setWordWrap(bool on);

    ProgramContext &m_context;
    std::unique_ptr<TextDocument> m_document;
    DocumentHighlighting *m_highlighting = nullptr;
    DocumentPrinting *m_printing = nullptr;
    Items m_items;
    QString m_saveExt; // extension the chosen file type forces; empty: none
    int m_saveFileType = 10;
    std::optional<bool> m_loadResult; // how the last load ended
    // Where the view stood before the file was read again: the caret's line
    // and the first line shown.
    struct Place {
        int caretLine = 1;
        int firstVisibleLine = 0;
    };
    std::optional<Place> m_placeToKeep;
};
