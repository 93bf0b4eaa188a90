#pragma once

#include "program/recovery/JournalEntry.h"
#include "program/textfile/TextFile.h"
#include "search/SearchMenu.h"
#include "ui/DocumentWindow.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class DocumentHighlighting;
class DocumentPrinting;
class DocumentLoading;
class Editor;
class ProgramContext;
class QAction;
class QMenu;
class QToolBar;
class TextReader;

// A text document window: the editor cEdit, the document's name and file
// format, and the commands that save and close it.
class TfMDI : public DocumentWindow {
    Q_OBJECT
public:
    // An untitled document; showIn() puts it into a document area.
    explicit TfMDI(ProgramContext &context, QWidget *parent = nullptr);
    ~TfMDI() override;

    Editor *cEdit = nullptr;
    Editor *textEditor() const override { return cEdit; }
    DocumentHighlighting *highlighting = nullptr; // the document's highlighter choice
    DocumentPrinting *printing = nullptr; // cEditPrint and the print commands
    QToolBar *dockLeft = nullptr; // the window's left toolbar

    QString FileExt;  // extension of the loaded file, with its dot, lower case
    QString SaveExt;  // extension the chosen file type forces; empty: none
    int SaveFileType = 10; // file type of dlgSaveFile, 10 is "All files"
    // What the file's bytes said besides the text, kept for saving.
    TextFileFormat format;

    QAction *TBXItem2 = nullptr; // "Zamknij" on the left bar
    QAction *TBXItem5 = nullptr; // "Podgląd HTML" on the tools bar
    QAction *mOptions = nullptr;
    QAction *mSaveComp = nullptr;
    QMenu *mSaveFormat = nullptr;
    QMenu *mExport = nullptr; // "Eksportuj": HTML, RTF, TeX
    QMenu *mInsert = nullptr; // "Wstaw"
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

    // Texts longer than this open unwrapped ("Zawijanie wierszy" wraps them).
    static constexpr qsizetype kWrapLimit = qsizetype(1) << 20;
    // Texts bigger than this are written by a worker thread while the window paints.
    static constexpr qsizetype kWriteInOneGo = qsizetype(4) << 20;

    // Loads the file; on failure shows the error and leaves the window
    // untitled and empty. A big file goes on loading after the call returns,
    // with progress() shown and cancelWork() to stop it.
    bool OpenFile(const QString &fileName);
    // Writes the whole text in the current save mode; on failure shows the error.
    bool SaveFile(const QString &fileName) override;
    // Fills the untitled window from a compressed file; on failure shows the
    // error (zlib's text for damaged data) and leaves the window empty.
    bool OpenCompressed(const QString &fileName);
    // Brings back a document the recovery journal kept: its text, format and
    // (unless it was untitled) name, shown as modified and not yet saved.
    bool RestoreFromJournal(const JournalEntry &entry) override;
    // The document as the recovery journal keeps it.
    JournalEntry journalEntry() const override;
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
    std::optional<Progress> progress() const override;
    void cancelWork() override;
    bool mayCloseNow() const override { return !m_work; }

protected:
    QString placementPath() const override;
    void focusContent() override { FocusEditor(); }
    CloseAnswer askToClose() override;

private:
    // The save dialog, the forced extension, the overwrite question and the write.
    SaveOutcome saveThroughDialog(QString *writtenPath) override;
    void createActions();
    void createSaveFormatActions();
    void createEditActions();
    void createViewActions();
    // Keys the window's own commands use are taken out of the editor's key map.
    void releaseWindowKeys();
    // After an edit, undo or redo: the modified mark and the undo and redo states.
    void changeHandling();
    // Hands the text of a file to the editor without an undo record.
    bool startLoading(std::unique_ptr<TextReader> reader, const QString &fileName);
    void loadingFinished(bool ok, const TextFileFormat &loaded, const QString &error,
                         const QString &fileName);
    void applyWrapPolicy();
    void setSavingEnabled(bool enabled);
    // Runs write, on a worker thread for a big text, with its progress shown.
    bool writeWhilePainting(const QString &what, bool cancellable,
                            const std::function<bool(const WriteProgress &)> &write);
    void setWordWrap(bool on);
    void showError(const QString &message);

    ProgramContext &m_context;
    DocumentLoading *m_loading = nullptr;
    QString m_loadingName;
    std::optional<bool> m_loadResult; // how the last load ended
    struct BackgroundWrite {
        QString what;
        bool cancellable = false;
        std::atomic<int> percent{0};
        std::atomic<bool> stop{false};
    };
    std::unique_ptr<BackgroundWrite> m_work;
};
