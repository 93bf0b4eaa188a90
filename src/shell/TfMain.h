#pragma once

#include "findinfiles/FindInFiles.h"
#include "findinfiles/SearchResultsPanel.h"
#include "panels/CssPanel.h"
#include "panels/ExplorerPanel.h"
#include "panels/HintPanel.h"
#include "panels/HtmlPanel.h"
#include "panels/PhpPanel.h"
#include "program/ProgramContext.h"
#include "shell/ItemGroup.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

struct Session;
struct SessionEntry;
class QActionGroup;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class SingleInstance;
class StatusBar;
class DocumentJournal;
class DocumentWindow;
class RecoveryJournal;
class TaskBar;
class TfMDI;
class TfMDIHex;

// The frame window: menus, toolbars, docks, the document area and the status
// bar. It owns the program's context (settings, values, recent files,
// highlighters), reads the settings when it is created and writes them at
// every close request. It owns the document windows' list and count and
// knows them only as DocumentWindow.
class TfMain : public QMainWindow {
    Q_OBJECT
    // Settings, values, highlighters and both recent-files lists.
    ProgramContext m_context;

public:
    // FormCreate: arguments are the command-line arguments after the program name.
    explicit TfMain(const QStringList &arguments, QWidget *parent = nullptr);
    ~TfMain() override;

    // False when this start handed its file to a running instance and must end
    // without showing anything.
    bool showMainForm() const { return m_showMainForm; }
    // The name of the channel a second start hands its file over on (one per
    // settings folder).
    static QString instanceChannel();
    // The command line's file opens in a hex window ("--hex").
    void setOpenParamAsHex(bool hex) { OpenParamAsHex = hex; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    StatusBar *cStatusBar() const { return m_cStatusBar; }
    TaskBar *cMDIChildren() const { return m_cMDIChildren; } // the task bar on mMDIChildern
    ProgramContext &context() { return m_context; }
    MruList &cMRUList() { return m_context.cMRUList; }
    MruList &cMRUListHex() { return m_context.cMRUListHex; }

    // Panels, named as their settings sections.
    ExplorerPanel *pnlExplorer() const { return m_pnlExplorer; }
    HtmlPanel *pnlHTML() const { return m_pnlHTML; }
    HintPanel *pnlHint() const { return m_pnlHint; }
    PhpPanel *pnlPHP() const { return m_pnlPHP; }
    CssPanel *pnlCSS() const { return m_pnlCSS; }
    SearchResultsPanel *pnlSearchResults() const { return m_pnlSearchResults; }
    FindInFiles *findInFiles() const { return m_findInFiles; }
    // "Szukaj w plikach..." while no document window offers its own.
    QAction *mFindInFilesMain() const { return m_mFindInFilesMain; }
    // A result of the search in files: the file in its window (opened when
    // none shows it) with the match selected; column from 0 in UTF-16 units.
    void openSearchHit(const QString &path, int line, int column, int length);

    // The frame's menus, bars and commands, under their designed names.
    struct Items {
        // Bars, named as their settings sections.
        QToolBar *tTBFile = nullptr;
        QToolBar *tTBFormat = nullptr;
        QToolBar *tTBAdvFor = nullptr;
        QToolBar *mMDIChildern = nullptr; // "MDI Children", holding the task bar

        QMenu *mPlik = nullptr;
        QMenu *mOpt = nullptr;
        QMenu *mPaski = nullptr; // "Paski menu"
        QMenu *mHelpM = nullptr;
        QMenu *cStatusPopUp = nullptr;
        QAction *mNew = nullptr;
        QAction *mNewHex = nullptr;
        QAction *mOpen = nullptr;
        QAction *mOpenHex = nullptr;
        QAction *mOpenComp = nullptr;
        QAction *mExit = nullptr;
        QAction *mColEdit = nullptr;
        QAction *mHelp = nullptr;
        QAction *mWhatsNew = nullptr;
        QAction *mAbout = nullptr;
        QAction *tNowy = nullptr;
        QAction *tOpen = nullptr;
        QAction *tOpenHex = nullptr;
        QAction *actXPStyle = nullptr;
        QAction *actThDefault = nullptr;
        QAction *actThOffice = nullptr;
        QAction *actThStripe = nullptr;
        QAction *actTHAlu = nullptr;
        QAction *mSMNormal = nullptr;
        QAction *mSMLine = nullptr;
        QAction *mSMColumn = nullptr;
        QAction *mSMInsert = nullptr;
        QAction *mSMOverwrite = nullptr;
    };
    const Items &items() const { return m_items; }

    // Creates a text document window, counts it and shows it active.
    TfMDI *createTextDocument();
    // Creates a hex document window, counts it and shows it active.
    TfMDIHex *createHexDocument();
    DocumentWindow *activeDocument() const;
    // Open document windows, text and hex.
    int documentCount() const { return m_documentCount; }

    void mNewClick();
    void mOpenClick();
    void mNewHexClick();
    void mOpenHexClick();
    void cMRUListHexClick(const QString &path);
    void mOpenCompClick();
    void mExitClick();
    void mHelpClick();
    void mColEditClick();
    void mWhatsNewClick();
    void mAboutClick();
    void cMRUListClick(const QString &path);
    void actThDefaultExecute(QAction *action);
    void actXPStyleExecute();
    // The second start of the program handed this path over.
    void WMOpenFileMessage(const QString &path);

    void ReadSettings();
    void WriteSettings();
    // The HTML and CSS trees from pHTML.lst and pCSS.lst, and back.
    void ReadTreeLists();
    void WriteTreeLists();


    // The bars and panels whose layout is kept in the settings file.
    QList<QWidget *> persistentBars() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Files dropped on the window open as text documents.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QMenu *createPopupMenu() override; // mPOPtbar, on the docks and bars

private:
    void FormActivate();
    void CheckSingleInstance();
    void createMenus();
    void createToolBars();
    void createPanels();
    void createBarItems();
    void fillBarItems(QMenu *menu);
    void createStatusPopup();
    void fillRecentFiles(QMenu *menu, MruList &list, bool hex);
    QList<QAction *> recentFileActions(MruList &list, bool hex, QObject *owner);
    void showTheme(const QString &theme);
    void unlinkDocument();
    void procDisplHint(const QString &hint);
    void updateLockPanels();
    // What a new window whose file did not open becomes: an untitled empty
    // document, or nothing.
    enum class FailedOpen { KeepsItsWindow, ClosesItsWindow };
    void openDocument(const QString &path, FailedOpen failed = FailedOpen::KeepsItsWindow);
    void openHexDocument(const QString &path, FailedOpen failed = FailedOpen::KeepsItsWindow);
    // pListItemDblClick on a file.
    void openFromExplorer(const QString &path, bool hex);
    // A new document window: counted, followed by its signals, shown active.
    void adoptDocument(DocumentWindow *document);
    // The active document's items in the frame's menus and bars, its status shown.
    void linkDocument(DocumentWindow *document);
    void showDocumentStatus(DocumentWindow *document);
    void showDocumentProgress(DocumentWindow *document);
    void documentClosed();
    void restoreFormattingBars();
    void lastDocumentClosed();
    // The named documents in window order, where each stands, and the active one.
    Session currentSession() const;
    // Opens again the documents of the last close that are not open yet (the
    // journal may have brought some back); the vanished ones are named in one
    // message. Returns how many windows it opened.
    int restoreSession();
    // A window for the entry, its file read, where it stood; nothing when the
    // file did not open (the window said why).
    DocumentWindow *openSessionEntry(const SessionEntry &entry);

    Items m_items;
    int m_documentCount = 0;
    QMdiArea *m_mdiArea = nullptr;
    StatusBar *m_cStatusBar = nullptr;
    TaskBar *m_cMDIChildren = nullptr;
    ExplorerPanel *m_pnlExplorer = nullptr;
    HtmlPanel *m_pnlHTML = nullptr;
    HintPanel *m_pnlHint = nullptr;
    PhpPanel *m_pnlPHP = nullptr;
    CssPanel *m_pnlCSS = nullptr;
    SearchResultsPanel *m_pnlSearchResults = nullptr;
    FindInFiles *m_findInFiles = nullptr;
    QAction *m_mFindInFilesMain = nullptr;
    QStringList m_arguments;
    bool m_showMainForm = false;
    bool OpenParamAsHex = false;
    bool OpenParamFile = false;
    bool NewDocOnActivate = false;
    std::unique_ptr<SingleInstance> m_instance;
    // The running instance did not take the file: said when the window shows.
    bool m_tellInstanceUnanswered = false;
    // Unsaved texts kept against a crash; only in the instance that shows
    // its window. The follower goes first: it writes into the journal.
    std::unique_ptr<RecoveryJournal> m_journal;
    std::unique_ptr<DocumentJournal> m_documentJournal;
    bool m_recoveryOffered = false;
    QActionGroup *m_themes = nullptr;
    QMenu *m_openMru = nullptr;    // drop-down of tOpen
    QMenu *m_openHexMru = nullptr; // drop-down of tOpenHex
    QAction *m_menuBarToggle = nullptr;
    QList<QAction *> m_mruActions; // the recent files shown in "Plik"

    std::unique_ptr<ItemGroup> mFileGroup, mMenuGroup, mWindowGroup, tFileGroup, tFormatGroup,
        tAdvFor, mOptGroup, mMRUList;
    std::unique_ptr<ItemGroup> m_shortcutGroup; // the active document's items, on the window itself
};
