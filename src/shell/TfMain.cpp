/*
 * The main window owns the document area, the status bar, the menus, the toolbars and the dock
 * panels, and wires document windows into them. Documents are made through createTextDocument or
 * createHexDocument, which journal them when recovery is on and count them. When a document
 * becomes active, linkDocument moves its actions into the ItemGroup placeholders and copies its
 * status. When the last one closes, the groups are emptied and the formatting bars hidden.
 * Settings, bar layout and tree lists are read in the constructor and written in closeEvent once
 * the documents are closed. The first activation offers recovery, restores the session and opens
 * the command-line file or a new document.
 */
#include "shell/TfMain.h"

#include "about/TfAbout.h"
#include "about/TfWNew.h"
#include "document/DocumentJournal.h"
#include "document/DocumentRecovery.h"
#include "document/TfMDI.h"
#include "hex/HexEditor.h"
#include "hex/TfMDIHex.h"
#include "panels/CssPanel.h"
#include "panels/ExplorerListing.h"
#include "panels/ExplorerPanel.h"
#include "panels/FileMasks.h"
#include "panels/HintPanel.h"
#include "panels/HtmlPanel.h"
#include "panels/PhpPanel.h"
#include "platform/editor/DocumentText.h"
#include "platform/editor/Editor.h"
#include "platform/ini/IniFile.h"
#include "platform/instance/SingleInstance.h"
#include "platform/lockkeys/LockKeys.h"
#include "program/AppPaths.h"
#include "program/HighlighterSet.h"
#include "program/Session.h"
#include "program/recovery/RecoveryJournal.h"
#include "shell/BarLayout.h"
#include "shell/StatusBar.h"
#include "shell/TaskBar.h"
#include "shell/TfColEdit.h"
#include "shell/Themes.h"
#include "ui/Actions.h"
#include "ui/DocumentWindow.h"
#include "ui/HelpWindow.h"
#include "program/textfile/TextFile.h"
#include "ui/Prompts.h"
#include "ui/WindowPlacement.h"

#include <QActionGroup>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QDockWidget>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace {

// The key prefix under which restorePlacement and storePlacement keep this window's place.
const QString PlacementPath = QStringLiteral("fMain\\");
// The base name of the single-instance channel; instanceChannel appends a suffix for each settings
// folder.
const QString InstanceChannel =
    QStringLiteral("MapaPamieciStworzonaNaPotrzebyKomunikowaniaMiedzyProgramami");

} // namespace

TfMain::TfMain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("fMain"));
    // Drops are accepted so that files dragged onto the frame open through dropEvent.
    setAcceptDrops(true);
    // 1. The program-wide values start afresh with the context.
    OpenParamFile = false;

    // 2. Version values and caption.
    setWindowTitle(mainWindowCaption(m_context.values));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kalvero.png")));
    resize(696, 494);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks
                   | QMainWindow::AllowTabbedDocks);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    // Deactivating every window passes null, which fails the cast and leaves the groups holding
    // the last document's items.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (auto *doc = qobject_cast<DocumentWindow *>(w))
            linkDocument(doc);
    });

    m_cStatusBar = new StatusBar(this);
    setStatusBar(m_cStatusBar);
    // The cancel goes to whichever document is active at that moment, which is also the one whose
    // progress the bar shows.
    connect(m_cStatusBar, &StatusBar::cancelRequested, this, [this] {
        if (DocumentWindow *doc = activeDocument())
            doc->cancelWork();
    });
    // The order matters. createPanels reads mOpenHex from the menus, createBarItems needs the
    // toolbars and panels for their toggle actions, and createStatusPopup needs the status bar.
    createMenus();
    createToolBars();
    createPanels();
    createBarItems();
    createStatusPopup();

    // 3. Settings (also the theme, the bars' layout and both recent-files lists).
    ReadSettings();
    // 4. Lock-key panels.
    updateLockPanels();
    // 5. Single instance.
    if (m_context.settings.oneInstance)
        CheckSingleInstance();
    else
        m_showMainForm = true;
    // Only an instance that shows its window gets a journal; one that handed its file to a running
    // copy writes no recovery data.
    if (m_showMainForm) {
        m_journal = std::make_unique<RecoveryJournal>(AppPaths::recoveryDir());
        // Said once in the status bar; the copies written before stay.
        m_journal->setFailureHandler([this](const QString &reason) {
            // The report is queued to this window, so the hint is set from the event loop rather
            // than inside the journal's failure call.
            QMetaObject::invokeMethod(this, [this, reason] {
                procDisplHint(QStringLiteral("Nie można zapisać kopii niezapisanych dokumentów: ") + reason);
            }, Qt::QueuedConnection);
        });
        m_documentJournal = std::make_unique<DocumentJournal>(*m_journal);
    }
    // 6. Lock keys and hints are followed from here on.
    qApp->installEventFilter(this);
    // 8., 9. What the first activation opens.
    if (!m_arguments.isEmpty())
        OpenParamFile = true;
    // A new blank document on activation only when the settings ask for one and no file came on
    // the command line.
    if (m_context.settings.newDoc && !OpenParamFile)
        NewDocOnActivate = true;
    // 10. The highlighters with their colour schemes and the dialogs' filter
    // string came with the context; 11. the PHP list was filled with its panel.
    // 12. The tag trees.
    if (m_showMainForm)
        ReadTreeLists();

    // The saved placement is applied only for a window that will be shown.
    if (m_showMainForm)
        restorePlacement(this, PlacementPath);
}

TfMain::~TfMain()
{
    // The filter is app-wide, so it must be removed before this window is destroyed; otherwise
    // events would reach a dead object.
    qApp->removeEventFilter(this);
    // The documents go later, with the window: nothing may journal them then.
    m_documentJournal.reset();
}

void TfMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mMain"));
    // A non-native menu bar stays a widget inside this window, where m_menuBarToggle can hide it
    // and the ItemGroups can insert into it.
    bar->setNativeMenuBar(false);

    m_items.mPlik = bar->addMenu(QStringLiteral("&Plik"));
    m_items.mPlik->setObjectName(QStringLiteral("mPlik"));
    m_items.mNew = makeAction(this, {.name = "mNew", .text = QStringLiteral("Nowy"),
                                     .hint = QStringLiteral("Nowy plik"),
                                     .shortcut = QKeySequence(Qt::CTRL | Qt::Key_N),
                                     .icon = "document-new"});
    m_items.mNewHex = makeAction(this, {.name = "mNewHex", .text = QStringLiteral("Nowy HEX"),
                                        .hint = QStringLiteral("Nowy plik HEX"),
                                        .icon = "document-new"});
    m_items.mOpen = makeAction(this, {.name = "mOpen", .text = QStringLiteral("Otwórz..."),
                                      .hint = QStringLiteral("Otwórz plik"),
                                      .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
                                      .icon = "document-open"});
    QFont bold = m_items.mOpen->font();
    bold.setBold(true);
    // The bold font marks the menu's default item; it has no other effect on the action.
    m_items.mOpen->setFont(bold); // the menu's default item
    m_items.mOpenHex = makeAction(this, {.name = "mOpenHex",
                                         .text = QStringLiteral("Otwórz jako HEX..."),
                                         .hint = QStringLiteral("Otwórz plik jako HEX"),
                                         .icon = "document-open"});
    m_items.mOpenComp = makeAction(this, {.name = "mOpenComp",
                                          .text = QStringLiteral("Otwórz plik skompresowany..."),
                                          .hint = QStringLiteral("Otwórz plik KVZ"),
                                          .icon = "package-x-generic"});
    m_items.mExit = makeAction(this, {.name = "mExit", .text = QStringLiteral("Wyjście"),
                                      .hint = QStringLiteral("Zakończ pracę z programem"),
                                      .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
                                      .icon = "application-exit"});
    m_items.mPlik->addActions(
        {m_items.mNew, m_items.mNewHex, m_items.mOpen, m_items.mOpenHex, m_items.mOpenComp});
    // The two separators are markers: the document's file items go before the first, the recent
    // files before the second, so the recent list sits between them just above Wyjście.
    QAction *fileGroupEnd = m_items.mPlik->addSeparator();
    QAction *recentEnd = m_items.mPlik->addSeparator();
    m_items.mPlik->addAction(m_items.mExit);
    mFileGroup = std::make_unique<ItemGroup>(m_items.mPlik, fileGroupEnd);
    mMRUList = std::make_unique<ItemGroup>(m_items.mPlik, recentEnd);
    // The recent-file items are rebuilt each time the menu opens. The old actions are deleted
    // first, and their QPointer entries in mMRUList turn null, so link's clear skips them.
    connect(m_items.mPlik, &QMenu::aboutToShow, this, [this] {
        qDeleteAll(m_mruActions);
        m_mruActions = recentFileActions(cMRUList(), false, this);
        mMRUList->link(m_mruActions);
    });

    m_items.mOpt = new QMenu(QStringLiteral("&Ustawienia"), bar);
    m_items.mOpt->setObjectName(QStringLiteral("mOpt"));
    m_items.mHelpM = new QMenu(QStringLiteral("P&omoc"), bar);
    m_items.mHelpM->setObjectName(QStringLiteral("mHelpM"));
    QAction *optMenu = bar->addMenu(m_items.mOpt);
    QAction *helpMenu = bar->addMenu(m_items.mHelpM);
    // The document's menus go before Ustawienia and its window menu before Pomoc, so the menu bar
    // reads Plik, document menus, Ustawienia, window menu, Pomoc.
    mMenuGroup = std::make_unique<ItemGroup>(bar, optMenu);
    mWindowGroup = std::make_unique<ItemGroup>(bar, helpMenu);

    m_items.mColEdit = makeAction(this, {.name = "mColEdit",
                                         .text = QStringLiteral("Kolorowanie składni..."),
                                         .hint = QStringLiteral("Kolory podświetlania składni"),
                                         .icon = "preferences-desktop-color"});
    m_items.mOpt->addAction(m_items.mColEdit);
    // The marker is mColEdit, so the document's option items appear above the colour editor item.
    mOptGroup = std::make_unique<ItemGroup>(m_items.mOpt, m_items.mColEdit);
    m_items.mOpt->addSeparator();
    m_items.mPaski = m_items.mOpt->addMenu(QStringLiteral("Paski menu"));
    m_items.mPaski->setObjectName(QStringLiteral("mPaski"));
    // Hosted on the main window itself with a null marker, so the document's shortcut actions are
    // appended to the window and fire without being in any visible menu.
    m_shortcutGroup = std::make_unique<ItemGroup>(this, nullptr);

    m_items.mHelp = makeAction(this, {.name = "mHelp", .text = QStringLiteral("Pomoc..."),
                                      .hint = QStringLiteral("Pomoc programu"),
                                      .shortcut = QKeySequence(Qt::Key_F1),
                                      .icon = "help-contents"});
    m_items.mWhatsNew = makeAction(this, {.name = "mWhatsNew",
                                          .text = QStringLiteral("Historia i podziękowania..."),
                                          .hint = QStringLiteral("Historia programu"),
                                          .icon = "help-about"});
    m_items.mAbout = makeAction(this, {.name = "mAbout", .text = QStringLiteral("O programie..."),
                                       .hint = QStringLiteral(":-)"), .icon = "help-about"});
    m_items.mAbout->setFont(bold);
    m_items.mHelpM->addActions({m_items.mHelp, m_items.mWhatsNew});
    m_items.mHelpM->addSeparator();
    m_items.mHelpM->addAction(m_items.mAbout);

    connect(m_items.mNew, &QAction::triggered, this, &TfMain::mNewClick);
    connect(m_items.mOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    connect(m_items.mNewHex, &QAction::triggered, this, &TfMain::mNewHexClick);
    connect(m_items.mOpenHex, &QAction::triggered, this, &TfMain::mOpenHexClick);
    connect(m_items.mOpenComp, &QAction::triggered, this, &TfMain::mOpenCompClick);
    connect(m_items.mExit, &QAction::triggered, this, &TfMain::mExitClick);
    connect(m_items.mHelp, &QAction::triggered, this, &TfMain::mHelpClick);
    connect(m_items.mColEdit, &QAction::triggered, this, &TfMain::mColEditClick);
    connect(m_items.mWhatsNew, &QAction::triggered, this, &TfMain::mWhatsNewClick);
    connect(m_items.mAbout, &QAction::triggered, this, &TfMain::mAboutClick);
    // Without a document window the frame offers the search in files itself.
    m_mFindInFilesMain = makeAction(this, {.name = "mFindInFilesMain", .text = QStringLiteral("Szukaj w plikach..."),
                                           .hint = QStringLiteral("Szukaj w plikach"),
                                           .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
                                           .icon = "system-search"});
    // This frame action opens the dialog without a folder; a text window's own item goes to
    // showDialogHere instead (see linkDocument).
    connect(m_mFindInFilesMain, &QAction::triggered, this, [this] { m_findInFiles->showDialog(); });
    // Shortcuts work even while the menu bar is hidden.
    addActions({m_items.mNew, m_items.mOpen, m_items.mExit, m_items.mHelp, m_mFindInFilesMain});
}

void TfMain::createToolBars()
{
    // Every bar gets an object name, which BarLayout needs to save and restore it, and 16-pixel
    // icons.
    auto makeBar = [this](const char *name, const QString &title, Qt::ToolBarArea area) {
        auto *bar = new QToolBar(title, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(16, 16));
        addToolBar(area, bar);
        return bar;
    };
    m_items.tTBFile = makeBar("tTBFile", QStringLiteral("Plik"), Qt::TopToolBarArea);
    m_items.tNowy = makeAction(this, {.name = "tNowy", .text = QStringLiteral("Nowy"),
                                      .hint = QStringLiteral("Nowy plik"), .icon = "document-new"});
    m_items.tOpen = makeAction(this, {.name = "tOpen", .text = QStringLiteral("Otwórz"),
                                      .hint = QStringLiteral("Otwórz plik"),
                                      .icon = "document-open"});
    m_items.tOpenHex = makeAction(this, {.name = "tOpenHex",
                                         .text = QStringLiteral("Otwórz jako HEX"),
                                         .hint = QStringLiteral("Otwórz plik jako HEX"),
                                         .icon = "application-x-executable"});
    connect(m_items.tNowy, &QAction::triggered, this, &TfMain::mNewClick);
    connect(m_items.tOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    connect(m_items.tOpenHex, &QAction::triggered, this, &TfMain::mOpenHexClick);
    m_items.tTBFile->addAction(m_items.tNowy);
    m_items.tTBFile->addSeparator();
    // Split buttons: the button opens, the arrow shows the recent files.
    m_openMru = new QMenu(this);
    m_openHexMru = new QMenu(this);
    connect(m_openMru, &QMenu::aboutToShow, this,
            [this] { fillRecentFiles(m_openMru, cMRUList(), false); });
    connect(m_openHexMru, &QMenu::aboutToShow, this,
            [this] { fillRecentFiles(m_openHexMru, cMRUListHex(), true); });
    m_items.tOpen->setMenu(m_openMru);
    m_items.tOpenHex->setMenu(m_openHexMru);
    m_items.tTBFile->addAction(m_items.tOpen);
    m_items.tTBFile->addAction(m_items.tOpenHex);
    // widgetForAction finds the button only after the action has been added to the bar, hence this
    // loop comes after addAction.
    for (QAction *split : {m_items.tOpen, m_items.tOpenHex})
        if (auto *button = qobject_cast<QToolButton *>(m_items.tTBFile->widgetForAction(split)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    // A null marker appends the document's file buttons after the two split buttons.
    tFileGroup = std::make_unique<ItemGroup>(m_items.tTBFile, nullptr);

    // The break puts the HTML bar on a new row below the file bar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_items.tTBFormat = makeBar("tTBFormat", QStringLiteral("HTML"), Qt::TopToolBarArea);
    m_items.tTBFormat->addWidget(new QLabel(QStringLiteral(" HTML: "), m_items.tTBFormat));
    tFormatGroup = std::make_unique<ItemGroup>(m_items.tTBFormat, nullptr);
    // The HTML and tools bars start hidden; restoreFormattingBars decides their visibility when
    // the first document opens.
    m_items.tTBFormat->hide();

    m_items.tTBAdvFor =
        makeBar("tTBAdvFor", QStringLiteral("Narzędzia, kolorowanie"), Qt::TopToolBarArea);
    tAdvFor = std::make_unique<ItemGroup>(m_items.tTBAdvFor, nullptr);
    m_items.tTBAdvFor->hide();

    m_items.mMDIChildern =
        makeBar("mMDIChildern", QStringLiteral("MDI Children"), Qt::BottomToolBarArea);
    // The task bar lives inside a toolbar, so it can be moved between the top and the bottom edge
    // like any bar.
    m_cMDIChildren = new TaskBar(m_mdiArea, m_items.mMDIChildern);
    m_items.mMDIChildern->addWidget(m_cMDIChildren);
    m_items.mMDIChildern->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

void TfMain::createPanels()
{
    // The panels get a callback rather than a pointer, so each asks for the active document at the
    // moment it acts.
    const ActiveDocument active = [this] { return activeDocument(); };
    m_pnlExplorer = new ExplorerPanel(this);
    m_pnlHTML = new HtmlPanel(active, this);
    m_pnlHint = new HintPanel(this);
    m_pnlPHP = new PhpPanel(active, this);
    m_pnlCSS = new CssPanel(active, this);
    // The explorer, the HTML tree and the hint stay in the left multi-dock,
    // the PHP list in the top one; the CSS tree goes to the top multi-dock or
    // to a dock at any other edge. The multi-docks at the right and bottom
    // start empty.
    const std::pair<QDockWidget *, Qt::DockWidgetAreas> places[] = {
        {m_pnlExplorer, Qt::LeftDockWidgetArea},
        {m_pnlHTML, Qt::LeftDockWidgetArea},
        {m_pnlHint, Qt::LeftDockWidgetArea},
        {m_pnlPHP, Qt::TopDockWidgetArea},
        {m_pnlCSS, Qt::AllDockWidgetAreas},
    };
    for (const auto &[panel, areas] : places) {
        panel->setAllowedAreas(areas);
        // A single allowed area is also the starting area; the cast works because a single-area
        // flag has the same value as its DockWidgetArea. A panel allowed everywhere starts at the
        // top.
        addDockWidget(areas == Qt::AllDockWidgetAreas ? Qt::TopDockWidgetArea
                                                      : Qt::DockWidgetArea(int(areas)),
                      panel);
        // Every panel starts hidden; BarLayout::restore in ReadSettings may show it again.
        panel->hide();
    }
    // 10. The explorer's masks come from the dialogs' filter string.
    m_pnlExplorer->setMasks(FileMasks::fromFilter(m_context.highlighters().openFilter()));
    // The explorer offers a hex open only while the menu's hex item is enabled.
    m_pnlExplorer->setHexAvailable(m_items.mOpenHex->isEnabled());
    connect(m_pnlExplorer, &ExplorerPanel::openFile, this, &TfMain::openFromExplorer);
    resizeDocks({m_pnlPHP, m_pnlCSS}, {51, 51}, Qt::Vertical);
    // The search results dock at the bottom, or wherever the user puts them.
    m_pnlSearchResults = new SearchResultsPanel(this);
    m_pnlSearchResults->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, m_pnlSearchResults);
    m_pnlSearchResults->hide();
    // The host is a set of callbacks, so the search reads the folders, masks and open documents at
    // search time, not at construction.
    FindInFilesHost host;
    host.activeDocumentFolder = [this] {
        DocumentWindow *doc = activeDocument();
        // An untitled document has no folder, so the search gets an empty string.
        return doc && !doc->document().isUntitled() ? QFileInfo(doc->fileName()).absolutePath() : QString();
    };
    host.explorerFolder = [this] { return m_pnlExplorer->folder(); };
    host.explorerMasks = [this] { return m_pnlExplorer->masks(); };
    host.explorerMask = [this] { return m_pnlExplorer->mask(); };
    // Only text windows contribute their documents; hex windows are left out of the search.
    host.openDocuments = [this] {
        QList<TextDocument *> documents;
        for (QMdiSubWindow *w : m_mdiArea->subWindowList())
            if (auto *text = qobject_cast<TfMDI *>(w))
                documents << &text->document();
        return documents;
    };
    m_findInFiles = new FindInFiles(m_context, *m_pnlSearchResults, host, this);
    // m_findInFiles is the context object, so the connection ends when the search object is
    // destroyed.
    connect(m_pnlExplorer, &ExplorerPanel::findInFolder, m_findInFiles,
            [this](const QString &folder) { m_findInFiles->showDialog(folder); });
    connect(m_pnlSearchResults, &SearchResultsPanel::openHit, this, &TfMain::openSearchHit);
    resizeDocks({m_pnlExplorer}, {135}, Qt::Horizontal);
}

void TfMain::openFromExplorer(const QString &path, bool hex)
{
    // The list may show a file that is gone or closed to the user by now:
    // its message says so, and no empty window stays behind.
    if (hex)
        openHexDocument(path, FailedOpen::ClosesItsWindow);
    else
        openDocument(path, FailedOpen::ClosesItsWindow);
}

void TfMain::ReadTreeLists()
{
    // With tree lists turned off in the settings, both trees keep their built-in state and no file
    // is read.
    if (!m_context.settings.lists)
        return;
    // Each tree is read on its own: a damaged pHTML.lst does not cost the
    // CSS tree its saved state.
    bool failed = false;
    QString error;
    if (!m_pnlHTML->loadListFile(AppPaths::settingsFile(QStringLiteral("pHTML.lst")), &error))
        failed = true;
    if (!m_pnlCSS->loadListFile(AppPaths::settingsFile(QStringLiteral("pCSS.lst")), &error))
        failed = true;
    // Both failures end in a single message, shown once.
    if (failed)
        Prompts::current().errorBox(
            this, QStringLiteral("Nie mozna czytać z plików LST.  Niektóre opcje będą domyślne!!!"));
}

void TfMain::WriteTreeLists()
{
    QString error;
    // || stops at the first failure, so when pHTML.lst cannot be written the CSS file is not
    // attempted; either way one message is shown.
    if (!m_pnlHTML->saveListFile(AppPaths::settingsFile(QStringLiteral("pHTML.lst")), &error)
        || !m_pnlCSS->saveListFile(AppPaths::settingsFile(QStringLiteral("pCSS.lst")), &error))
        Prompts::current().errorBox(
            this,
            QStringLiteral("Nie mozna pisac do plików LST.  Niektóre opcje nie zostaną zapisane!!!"));
}

namespace {

// A bold caption inside a menu ("Style menu:").
void addMenuLabel(QMenu *menu, const QString &text)
{
    // The label is a widget item inside the menu, used as a bold caption rather than a command.
    auto *label = new QLabel(text, menu);
    label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px 8px;"));
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(label);
    menu->addAction(action);
}

} // namespace

void TfMain::createBarItems()
{
    m_items.actXPStyle =
        makeAction(this, {.name = "actXPStyle", .text = QStringLiteral("Style XP"),
                          .hint = QStringLiteral("Wygląd menu i pasków w stylu systemu")});
    // The check mirrors Themes::xpStyle(); actXPStyleExecute and ReadSettings set it from the
    // value read back.
    m_items.actXPStyle->setCheckable(true);
    connect(m_items.actXPStyle, &QAction::triggered, this, &TfMain::actXPStyleExecute);

    m_themes = new QActionGroup(this);
    // An exclusive group keeps at most one theme checked.
    m_themes->setExclusive(true);
    auto theme = [this](const char *name, const QString &caption, const QString &theme) {
        QAction *a = makeAction(this, {.name = name, .text = caption});
        a->setCheckable(true);
        // The data holds the theme name passed to Themes::apply; the caption is only what the user
        // sees.
        a->setData(theme);
        m_themes->addAction(a);
        return a;
    };
    m_items.actThDefault =
        theme("actThDefault", QStringLiteral("Domyślny"), QStringLiteral("Default"));
    m_items.actThOffice =
        theme("actThOffice", QStringLiteral("Office XP"), QStringLiteral("OfficeXP"));
    m_items.actThStripe =
        theme("actThStripe", QStringLiteral("Stripes"), QStringLiteral("Stripes"));
    m_items.actTHAlu = theme("actTHAlu", QStringLiteral("Aluminum"), QStringLiteral("Aluminum"));
    // A single connection on the group serves all four themes; the triggered action arrives as the
    // argument.
    connect(m_themes, &QActionGroup::triggered, this, &TfMain::actThDefaultExecute);

    m_menuBarToggle = makeAction(this, {.name = "mMainToggle",
                                        .text = QStringLiteral("Menu Głowne")});
    m_menuBarToggle->setCheckable(true);
    m_menuBarToggle->setChecked(true);
    // Hiding the menu bar leaves the frame's shortcuts working, because createMenus also added
    // those actions to the window itself.
    connect(m_menuBarToggle, &QAction::toggled, menuBar(), &QWidget::setVisible);
    const std::pair<QWidget *, QString> captions[] = {
        {m_items.tTBFormat, QStringLiteral("HTML")},
        {m_items.tTBFile, QStringLiteral("Plik")},
        {m_items.tTBAdvFor, QStringLiteral("Narzędzia, kolorowanie")},
        {m_items.mMDIChildern, QStringLiteral("Okna dokumentów")},
        {m_pnlExplorer, QStringLiteral("Eksplorer")},
        {m_pnlHTML, QStringLiteral("HTML")},
        {m_pnlPHP, QStringLiteral("PHP")},
        {m_pnlCSS, QStringLiteral("CSS / CSS2")},
        {m_pnlHint, QStringLiteral("Hint")},
        {m_pnlSearchResults, QStringLiteral("Wyniki wyszukiwania")},
    };
    for (const auto &[bar, caption] : captions) {
        // QWidget has no toggleViewAction, so the cast picks the toolbar or dock version; every
        // entry here is one or the other.
        QAction *toggle = qobject_cast<QToolBar *>(bar)
                              ? static_cast<QToolBar *>(bar)->toggleViewAction()
                              : static_cast<QDockWidget *>(bar)->toggleViewAction();
        toggle->setText(caption);
        // Each toggle is named after its bar with "Toggle" appended.
        toggle->setObjectName(bar->objectName() + QStringLiteral("Toggle"));
    }
    fillBarItems(m_items.mPaski);
}

// Fills both "Paski menu" and the bars' popup with the same action objects, so their checks always
// agree.
void TfMain::fillBarItems(QMenu *menu)
{
    menu->addAction(m_items.actXPStyle);
    addMenuLabel(menu, QStringLiteral("Style menu:"));
    menu->addActions(m_themes->actions());
    addMenuLabel(menu, QStringLiteral("Paski narzędzi:"));
    menu->addActions({m_menuBarToggle, m_items.tTBFormat->toggleViewAction(),
                      m_items.tTBFile->toggleViewAction(), m_items.tTBAdvFor->toggleViewAction(),
                      m_items.mMDIChildern->toggleViewAction()});
    addMenuLabel(menu, QStringLiteral("Panele:"));
    for (QDockWidget *panel : std::initializer_list<QDockWidget *>{m_pnlExplorer, m_pnlHTML, m_pnlPHP,
                                                                   m_pnlCSS, m_pnlHint, m_pnlSearchResults})
        menu->addAction(panel->toggleViewAction());
}

// QMainWindow calls this for a right click on its bars and docks; the caller takes ownership of
// the returned menu.
QMenu *TfMain::createPopupMenu()
{
    // mPOPtbar: the same items as "Paski menu".
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mPOPtbar"));
    fillBarItems(menu);
    return menu;
}

void TfMain::createStatusPopup()
{
    m_items.cStatusPopUp = new QMenu(this);
    m_items.cStatusPopUp->setObjectName(QStringLiteral("cStatusPopUp"));
    auto item = [this](const char *name, const QString &caption, QActionGroup *group) {
        QAction *a = makeAction(this, {.name = name, .text = caption});
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    // QActionGroup is exclusive by default, so selection and typing each keep one checked item.
    auto *selection = new QActionGroup(this);
    auto *typing = new QActionGroup(this);
    m_items.mSMNormal = item("mSMNormal", QStringLiteral("Normal"), selection);
    m_items.mSMLine = item("mSMLine", QStringLiteral("Line"), selection);
    m_items.mSMColumn = item("mSMColumn", QStringLiteral("Column"), selection);
    m_items.mSMInsert = item("mSMInsert", QStringLiteral("Insert"), typing);
    m_items.mSMOverwrite = item("mSMOverwrite", QStringLiteral("Overwrite"), typing);
    addMenuLabel(m_items.cStatusPopUp, QStringLiteral("Tryb zaznaczania:"));
    m_items.cStatusPopUp->addActions({m_items.mSMNormal, m_items.mSMLine, m_items.mSMColumn});
    m_items.cStatusPopUp->addSeparator();
    addMenuLabel(m_items.cStatusPopUp, QStringLiteral("Tryb wpisywania:"));
    m_items.cStatusPopUp->addActions({m_items.mSMInsert, m_items.mSMOverwrite});

    using Mode = DocumentWindow::SelectionMode;
    // Wraps a per-document call in a slot that does nothing while no document is active.
    auto onDocument = [this](auto apply) {
        return [this, apply] {
            if (DocumentWindow *doc = activeDocument())
                apply(doc);
        };
    };
    connect(m_items.mSMNormal, &QAction::triggered, this,
            onDocument([](DocumentWindow *d) { d->setSelectionMode(Mode::Normal); }));
    connect(m_items.mSMLine, &QAction::triggered, this,
            onDocument([](DocumentWindow *d) { d->setSelectionMode(Mode::Line); }));
    connect(m_items.mSMColumn, &QAction::triggered, this,
            onDocument([](DocumentWindow *d) { d->setSelectionMode(Mode::Column); }));
    connect(m_items.mSMInsert, &QAction::triggered, this,
            onDocument([](DocumentWindow *d) { d->setInsertMode(true); }));
    connect(m_items.mSMOverwrite, &QAction::triggered, this,
            onDocument([](DocumentWindow *d) { d->setInsertMode(false); }));

    // cStatusBarContextPopup: only while a document with these modes is active.
    connect(m_cStatusBar, &StatusBar::contextMenuWanted, this, [this](const QPoint &pos) {
        DocumentWindow *doc = activeDocument();
        // A document whose editModes is empty gets no popup at all.
        const auto modes = doc ? doc->editModes() : std::nullopt;
        if (!modes)
            return;
        m_items.mSMNormal->setChecked(modes->selection == Mode::Normal);
        m_items.mSMLine->setChecked(modes->selection == Mode::Line);
        m_items.mSMColumn->setChecked(modes->selection == Mode::Column);
        (modes->insert ? m_items.mSMInsert : m_items.mSMOverwrite)->setChecked(true);
        m_items.cStatusPopUp->popup(pos);
    });
}

// Builds one action per list entry, captioned by MruList::menuCaption from its index and path,
// with the native path as the status tip. The owner decides who frees the actions.
QList<QAction *> TfMain::recentFileActions(MruList &list, bool hex, QObject *owner)
{
    QList<QAction *> actions;
    const QStringList items = list.items();
    for (int i = 0; i < items.size(); ++i) {
        auto *a = new QAction(MruList::menuCaption(i, items.at(i)), owner);
        a->setStatusTip(QDir::toNativeSeparators(items.at(i)));
        const QString path = items.at(i);
        // A click moves the entry to the top of its own list, then opens it.
        connect(a, &QAction::triggered, this, [this, &list, path, hex] {
            const int index = int(list.items().indexOf(path));
            if (index >= 0)
                list.moveToTop(index);
            if (hex)
                cMRUListHexClick(path);
            else
                cMRUListClick(path);
        });
        actions << a;
    }
    return actions;
}

void TfMain::fillRecentFiles(QMenu *menu, MruList &list, bool hex)
{
    // QMenu::clear deletes actions the menu owns; the new actions are owned by the menu, so each
    // opening frees the previous round.
    menu->clear();
    menu->addActions(recentFileActions(list, hex, menu));
}

QList<QWidget *> TfMain::persistentBars() const
{
    // The bars and panels whose visibility and position BarLayout saves and restores; the search
    // results panel is not among them.
    return {menuBar(), m_items.tTBFile, m_items.tTBFormat, m_items.tTBAdvFor,
            m_items.mMDIChildern, m_pnlExplorer, m_pnlHTML, m_pnlPHP, m_pnlCSS, m_pnlHint};
}

TfMDI *TfMain::createTextDocument()
{
    auto *doc = new TfMDI(m_context);
    // The journal starts following before adoptDocument shows the window, so it sees the document
    // from its first state.
    if (m_documentJournal)
        m_documentJournal->follow(doc);
    adoptDocument(doc);
    return doc;
}

TfMDIHex *TfMain::createHexDocument()
{
    auto *doc = new TfMDIHex(m_context);
    if (m_documentJournal)
        m_documentJournal->follow(doc);
    adoptDocument(doc);
    return doc;
}

void TfMain::adoptDocument(DocumentWindow *document)
{
    connect(document, &DocumentWindow::statusChanged, this,
            [this, document] { showDocumentStatus(document); });
    connect(document, &DocumentWindow::closing, this, &TfMain::documentClosed);
    connect(document, &DocumentWindow::progressChanged, this,
            [this, document] { showDocumentProgress(document); });
    connect(document, &DocumentWindow::hint, this, &TfMain::procDisplHint);
    // The first document brings the formatting bars back as they were left.
    if (m_documentCount == 0)
        restoreFormattingBars();
    // The counter goes up before showIn, so anything that runs while the window is shown already
    // counts it.
    m_documentCount += 1;
    // Showing comes last, after the status, progress, hint and closing signals are connected, so
    // nothing the window reports while being shown is lost.
    document->showIn(m_mdiArea);
}

DocumentWindow *TfMain::activeDocument() const
{
    // Null when there is no current subwindow or it is not a DocumentWindow.
    return qobject_cast<DocumentWindow *>(m_mdiArea->currentSubWindow());
}

void TfMain::openDocument(const QString &path, FailedOpen failed)
{
    TfMDI *doc = createTextDocument();
    // The window exists before the file is read. On failure only ClosesItsWindow removes it; with
    // any other value the empty window stays.
    if (!doc->OpenFile(path)) {
        if (failed == FailedOpen::ClosesItsWindow)
            doc->closeWindow();
        return;
    }
    // A successful open enters the path in both the text and the hex recent-files lists.
    cMRUList().add(path);
    cMRUListHex().add(path);
}

void TfMain::mNewClick()
{
    createTextDocument();
}

void TfMain::mNewHexClick()
{
    createHexDocument();
}

void TfMain::openHexDocument(const QString &path, FailedOpen failed)
{
    TfMDIHex *doc = createHexDocument();
    if (!doc->OpenFile(path)) {
        if (failed == FailedOpen::ClosesItsWindow)
            doc->closeWindow();
        return;
    }
    cMRUListHex().add(path);
    cMRUList().add(path);
}

void TfMain::mOpenHexClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = 10;
    // An empty result means the user cancelled, and nothing opens.
    const auto choice = Prompts::current().openFile(this, dialog);
    if (choice)
        openHexDocument(choice->path);
}

void TfMain::cMRUListHexClick(const QString &path)
{
    // The entry has moved to the top already; a vanished file opens nothing.
    if (!QFileInfo(path).isFile()) {
        Prompts::current().beep();
        return;
    }
    // The result of OpenFile is not checked here, and this path adds nothing to the lists; the
    // entry was moved to the top before the call.
    createHexDocument()->OpenFile(path);
}

void TfMain::mOpenClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = 10;
    const auto choice = Prompts::current().openFile(this, dialog);
    if (choice)
        openDocument(choice->path);
}

void TfMain::mOpenCompClick()
{
    // A name typed without an extension gets ".kvz"; the file need not exist
    // yet: a missing one fails when it is opened.
    Prompts::FileDialog dialog;
    // Description and pattern alternate, separated by "|".
    dialog.filter = QStringLiteral("KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*");
    dialog.fileType = 2;
    dialog.defaultSuffix = QStringLiteral("kvz");
    dialog.mustExist = false;
    const auto choice = Prompts::current().openFile(this, dialog);
    if (!choice)
        return;
    // The text stays untitled and out of the recent-files lists.
    createTextDocument()->OpenCompressed(choice->path);
}

void TfMain::mExitClick()
{
    // close() runs closeEvent, which does the real work and may refuse.
    close();
}

void TfMain::mHelpClick()
{
    HelpWindow::showContext(1, this);
}

void TfMain::mWhatsNewClick()
{
    TfWNew::run(this);
}

void TfMain::mAboutClick()
{
    TfAbout::run(m_context.values, this);
}

void TfMain::mColEditClick()
{
    TfColEdit::run(m_context.highlighters(), this);
}

void TfMain::cMRUListClick(const QString &path)
{
    // The entry has moved to the top already; a vanished file opens nothing.
    if (!QFileInfo(path).isFile()) {
        Prompts::current().beep();
        return;
    }
    createTextDocument()->OpenFile(path);
}

void TfMain::actThDefaultExecute(QAction *action)
{
    // The theme checks are set from the name Themes::apply returns, not from the clicked action.
    showTheme(Themes::apply(action->data().toString()));
}

void TfMain::showTheme(const QString &theme)
{
    for (QAction *a : m_themes->actions())
        a->setChecked(a->data().toString() == theme);
}

void TfMain::actXPStyleExecute()
{
    // Flips the style, then checks the item from the state read back.
    Themes::setXPStyle(!Themes::xpStyle());
    m_items.actXPStyle->setChecked(Themes::xpStyle());
}

void TfMain::WMOpenFileMessage(const QString &path)
{
    // Anything that is not an existing file is ignored without a message.
    if (!QFileInfo(path).isFile())
        return;
    openDocument(path);
    // Brings the frame forward so the user sees the file that came from the other instance.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QString TfMain::instanceChannel()
{
    // One channel per settings folder: copies with their own settings stay apart.
    const QByteArray folderId = QCryptographicHash::hash(AppPaths::settingsDir().toUtf8(),
                                                         QCryptographicHash::Sha1)
                                    .toHex()
                                    .left(12);
    // For example, the first 12 hex digits of the folder path's SHA-1 are appended after "-", so
    // two settings folders use two different channels.
    return InstanceChannel + u'-' + QString::fromLatin1(folderId);
}

void TfMain::CheckSingleInstance()
{
    // The instance object is kept only in the First role, to keep listening; every other role
    // resets it.
    m_instance = std::make_unique<SingleInstance>(instanceChannel());
    // Tests stand in for a hung instance without waiting the user's seconds.
    if (const int waitMs = qEnvironmentVariableIntValue("KALVERO_TEST_INSTANCE_WAIT_MS"); waitMs > 0)
        m_instance->setAnswerWait(waitMs);
    // A relative name means nothing to the other process: it has its own
    // working folder.
    const QString path = m_arguments.isEmpty() || m_arguments.constFirst().isEmpty()
                             ? QString()
                             : QFileInfo(m_arguments.constFirst()).absoluteFilePath();
    // Second: the path was handed over and this window is not shown. First: later paths arrive
    // through pathReceived. Unanswered: opens here and warns on first activation. Standalone: runs
    // with no channel.
    switch (m_instance->registerOrHandOver(path)) {
    case SingleInstance::Role::Second:
        m_showMainForm = false;
        m_instance.reset();
        return;
    case SingleInstance::Role::First:
        connect(m_instance.get(), &SingleInstance::pathReceived, this,
                &TfMain::WMOpenFileMessage);
        break;
    case SingleInstance::Role::Unanswered:
        // The file opens here; the hung instance keeps the channel.
        m_tellInstanceUnanswered = true;
        m_instance.reset();
        break;
    case SingleInstance::Role::Standalone:
        m_instance.reset();
        break;
    }
    // Every role except Second reaches here.
    m_showMainForm = true;
}

void TfMain::FormActivate()
{
    // exchange clears the flag as it reads it, so the warning appears at most once.
    if (std::exchange(m_tellInstanceUnanswered, false))
        Prompts::current().errorBox(this, QStringLiteral("Działająca kopia programu nie odpowiada. "
                                                         "Plik zostanie otwarty w nowym oknie programu."));
    // Recovery is offered once per run, and only in an instance that has a journal.
    if (m_journal && !m_recoveryOffered) {
        m_recoveryOffered = true;
        // The files on disk first: a restored document may then be saved over them.
        offerInterruptedSaves(this);
        const auto makeDocument = [this](JournalEntry::Kind kind) -> DocumentWindow * {
            if (kind == JournalEntry::Kind::Hex)
                return createHexDocument();
            return createTextDocument();
        };
        // Restored documents count as the first document, so no blank one is added.
        if (offerLeftBehindDocuments(this, makeDocument) > 0)
            NewDocOnActivate = false;
        // A restored session counts as the first document.
        if (!OpenParamFile && m_context.settings.restoreSession && restoreSession() > 0)
            NewDocOnActivate = false;
    }
    if (OpenParamFile) {
        // The flag is cleared before opening, so a second activation while the file opens does not
        // open it again.
        OpenParamFile = false;
        if (OpenParamAsHex)
            openHexDocument(m_arguments.constFirst());
        else
            openDocument(m_arguments.constFirst());
    } else if (NewDocOnActivate) {
        NewDocOnActivate = false;
        createTextDocument();
    }
}

void TfMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry URLs are accepted; anything else is refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfMain::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    // Each URL is handled on its own. A non-local URL or a folder gets its own error, and anything
    // else opens as text.
    for (const QUrl &url : urls) {
        const QString path = url.toLocalFile();
        if (path.isEmpty()) {
            Prompts::current().standardError(
                this, QStringLiteral("Można otworzyć tylko pliki z dysku, nie \"%1\"").arg(url.toDisplayString()));
        } else if (QFileInfo(path).isDir()) {
            Prompts::current().standardError(
                this, fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path,
                                    QStringLiteral("To jest folder, nie plik.")));
        } else {
            // An unreadable file gets the open error of its document.
            openDocument(path);
        }
    }
}

void TfMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager the window may never become active, so the
    // first showing also counts as the first activation.
    QTimer::singleShot(0, this, &TfMain::FormActivate);
}

void TfMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // FormActivate runs on every activation; once its flags are cleared, later runs do nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips from any item go to the hint panel and the hint panel of the bar, instead of
        // QMainWindow's temporary bar message, which would cover the panels.
        procDisplHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfMain::procDisplHint(const QString &hint)
{
    m_cStatusBar->setPanelText(StatusBar::Hint, hint);
    m_pnlHint->showHint(hint);
}

bool TfMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The app-wide filter sees these keys whichever widget has focus.
        if (key == Qt::Key_NumLock || key == Qt::Key_CapsLock || key == Qt::Key_ScrollLock)
            // The system updates the lock state after the key event; read it then.
            QTimer::singleShot(0, this, &TfMain::updateLockPanels);
    }
    // The filter never consumes an event; it only watches.
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::updateLockPanels()
{
    const auto state = LockKeys::current();
    // An empty LockKeys state leaves all three panels disabled.
    m_cStatusBar->setPanelEnabled(StatusBar::Num, state && state->numLock);
    m_cStatusBar->setPanelEnabled(StatusBar::Caps, state && state->capsLock);
    m_cStatusBar->setPanelEnabled(StatusBar::Scroll, state && state->scrollLock);
}

void TfMain::ReadSettings()
{
    // One reading of the file for the options, the lists and the bars.
    const IniFile ini = m_context.store.open();
    ProgramValues &values = m_context.values;
    // The fresh settings are stored in the context first, and the reference then reads from there.
    const Settings &settings = m_context.settings = readSettings(ini);
    // The maximum is set before loading, so a list read from the file is held to the configured
    // size.
    cMRUList().setMaxCount(settings.maxMru);
    cMRUListHex().setMaxCount(settings.maxMru);
    cMRUList().load(ini);
    cMRUListHex().load(ini);
    // 3., 4. The theme in force and the XP-styles switch, with their menu checks.
    showTheme(Themes::apply(settings.theme));
    Themes::setXPStyle(settings.xpStyle);
    m_items.actXPStyle->setChecked(Themes::xpStyle());
    // 6. The explorer's folder.
    m_pnlExplorer->setFolder(
        ExplorerListing::startFolder(settings.explorerFolder, QDir::homePath()));
    // After the layout is restored, the menu toggle's check and the remembered visibility of the
    // two formatting bars are read from what it showed.
    BarLayout::restore(ini, this, persistentBars());
    m_menuBarToggle->setChecked(!menuBar()->isHidden());
    values.HTMLBarVisible = !m_items.tTBFormat->isHidden();
    values.AdvForBarVisible = !m_items.tTBAdvFor->isHidden();
    // No document is open yet: the first one shows them again as remembered.
    m_items.tTBFormat->hide();
    m_items.tTBAdvFor->hide();
}

void TfMain::WriteSettings()
{
    ProgramValues &values = m_context.values;
    if (m_documentCount > 0) {
        // The remembered visibility is only refreshed when the last document
        // closes; while documents stay open the bars show the user's choice.
        values.HTMLBarVisible = !m_items.tTBFormat->isHidden();
        values.AdvForBarVisible = !m_items.tTBAdvFor->isHidden();
    }
    // A copy of the stored settings, with the current theme, recent files and explorer folder
    // written into it.
    Settings s = m_context.settings;
    s.theme = Themes::current();
    s.xpStyle = Themes::xpStyle();
    s.maxMru = cMRUList().maxCount();
    s.mru = cMRUList().items();
    s.explorerFolder = QDir::toNativeSeparators(m_pnlExplorer->folder());
    // The explorer's visibility goes into the options as well.
    if (!m_context.store.writeOptions(s, !m_pnlExplorer->isHidden(), nullptr))
        Prompts::current().errorBox(
            this, QStringLiteral("Nie można pisać do pliku INI. Opcje nie zostaną zapisane!!!"));
    // The two bars are set to their remembered visibility before the layout is saved, so the saved
    // layout holds the user's choice, not the state hidden for lack of documents.
    m_items.tTBAdvFor->setVisible(values.AdvForBarVisible);
    m_items.tTBFormat->setVisible(values.HTMLBarVisible);
    IniFile ini = m_context.store.open();
    BarLayout::save(ini, this, persistentBars());
    if (!SettingsStore::save(ini, nullptr))
        Prompts::current().errorBox(
            this, QStringLiteral("Nie można pisać do pliku INI. Stan pasków nie zostanie zapisany!!!"));
}

void TfMain::closeEvent(QCloseEvent *event)
{
    // Taken before the windows go; kept only if the program really ends.
    const Session session = currentSession();
    // Bottom of the stack first: the window in front is asked last.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *w : windows) {
        auto *doc = qobject_cast<DocumentWindow *>(w);
        // Only a failed save stops the close; any other answer moves on to the next window.
        if (doc && doc->closeWindow() == DocumentWindow::CloseAnswer::Failed) {
            // A save failed: stop here, the files are not written.
            event->ignore();
            return;
        }
    }
    // Read after the loop: documents the user chose to keep open leave the count above zero.
    // Settings and tree lists are written even then; placement, session and the clean journal end
    // are kept for a real exit.
    const bool refused = m_documentCount != 0;
    WriteSettings();
    WriteTreeLists();
    if (refused) {
        event->ignore();
        return;
    }
    storePlacement(this, PlacementPath);
    IniFile ini = m_context.store.open();
    // With session restoring turned off, an empty session is written, so an earlier one is
    // cleared.
    writeSession(ini, m_context.settings.restoreSession ? session : Session{});
    // An unwritable file has been reported above already.
    SettingsStore::save(ini, nullptr);
    // The journal is marked clean only when the program really ends.
    if (m_journal)
        m_journal->closeCleanly();
    event->accept();
}

void TfMain::linkDocument(DocumentWindow *document)
{
    // Each container goes to its placeholder. link clears the previous document's items first, so
    // a switch never shows two documents' items.
    mFileGroup->link(document->containers().contFile);
    mMenuGroup->link(document->containers().contMenu);
    mWindowGroup->link(document->containers().contWindow);
    tFileGroup->link(document->containers().contTBFile);
    tFormatGroup->link(document->containers().contTBFormat);
    tAdvFor->link(document->containers().contTBAdvFor);
    mOptGroup->link(document->containers().contOpt);
    // The document's shortcuts must work while the menu bar is hidden, too.
    m_shortcutGroup->link(document->shortcutActions());
    // A text window's "Szukaj w plikach..." is the frame's command; the
    // frame's own item steps back so that the shortcut has one owner.
    bool ownsFindInFiles = false;
    for (QAction *action : document->shortcutActions()) {
        if (action && action->objectName() == QLatin1String("mFindInFiles")) {
            // UniqueConnection keeps the repeated linking on each activation from stacking
            // connections on the same action.
            connect(action, &QAction::triggered, m_findInFiles, &FindInFiles::showDialogHere, Qt::UniqueConnection);
            ownsFindInFiles = true;
        }
    }
    // While the document's own item exists, the frame's item is disabled, so the shortcut has a
    // single owner.
    m_mFindInFilesMain->setEnabled(!ownsFindInFiles);
    showDocumentStatus(document);
    showDocumentProgress(document);
}

// Only texts change here: the editor reports its status while it paints,
// and a widget shown or hidden then would resize it in the middle of that.
void TfMain::showDocumentStatus(DocumentWindow *document)
{
    // Signals from background documents are ignored; their status is shown when they are linked.
    if (document != activeDocument())
        return;
    const DocumentWindow::Status status = document->status();
    m_cStatusBar->setPanelText(StatusBar::Caret, status.caret);
    m_cStatusBar->setPanelText(StatusBar::InsertMode, status.insertMode);
    m_cStatusBar->setPanelText(StatusBar::SelectionMode, status.selectionMode);
    // The path panel shows native separators.
    m_cStatusBar->setPanelText(StatusBar::Path, QDir::toNativeSeparators(document->fileName()));
    m_cStatusBar->setModifiedImage(document->isModified());
}

void TfMain::showDocumentProgress(DocumentWindow *document)
{
    if (document != activeDocument())
        return;
    // An empty progress hides the work widget, so switching to an idle document hides a
    // neighbour's bar.
    m_cStatusBar->showProgress(document->progress());
}

void TfMain::documentClosed()
{
    m_documentCount -= 1;
    // Only the transition to zero resets the frame; closing other documents changes nothing else.
    if (m_documentCount == 0)
        lastDocumentClosed();
}

void TfMain::unlinkDocument()
{
    // Empties all eight groups, the shortcut group included, so no closed document's action stays
    // reachable.
    for (ItemGroup *g : {mFileGroup.get(), mMenuGroup.get(), mWindowGroup.get(), tFileGroup.get(),
                         tFormatGroup.get(), tAdvFor.get(), mOptGroup.get(),
                         m_shortcutGroup.get()})
        g->clear();
    m_mFindInFilesMain->setEnabled(true);
}

void TfMain::openSearchHit(const QString &path, int line, int column, int length)
{
    // Paths are compared in canonical form, so different spellings of the same file match.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    TfMDI *shown = nullptr;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList()) {
        auto *text = qobject_cast<TfMDI *>(w);
        // The last matching text window in the list wins.
        if (text && !text->document().isUntitled() && QFileInfo(text->fileName()).canonicalFilePath() == wanted)
            shown = text;
    }
    if (shown) {
        m_mdiArea->setActiveSubWindow(shown);
    } else {
        openDocument(path, FailedOpen::ClosesItsWindow);
        // A successful open makes the new window active; the path check confirms it is the hit's
        // file.
        shown = qobject_cast<TfMDI *>(activeDocument());
        if (!shown || QFileInfo(shown->fileName()).canonicalFilePath() != wanted)
            return; // it could not be opened; its message has been shown
    }
    QPointer<TfMDI> window = shown;
    auto select = [window, line, column, length] {
        if (!window)
            return;
        DocumentText &text = window->document().text();
        const QPoint start(column + 1, line), end(column + 1 + length, line);
        text.setCaretAndSelection(end, start, end);
        text.centreLine(line);
        window->focusDocument();
    };
    // While the file is still loading, selection waits for the loaded signal. The connection is
    // held in a shared_ptr so the lambda can disconnect itself after the first emission. A failed
    // load selects nothing.
    if (shown->document().isLoading()) {
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(&shown->document(), &TextDocument::loaded, this, [once, select](bool ok) {
            QObject::disconnect(*once);
            if (ok)
                select();
        });
    } else {
        select();
    }
}

void TfMain::restoreFormattingBars()
{
    // Shows the two formatting bars as they were when the last document closed, or as read from
    // the settings.
    m_items.tTBFormat->setVisible(m_context.values.HTMLBarVisible);
    m_items.tTBAdvFor->setVisible(m_context.values.AdvForBarVisible);
}

void TfMain::lastDocumentClosed()
{
    ProgramValues &values = m_context.values;
    // The visibility is saved before hiding, so the next first document restores what the user
    // had.
    values.HTMLBarVisible = !m_items.tTBFormat->isHidden();
    values.AdvForBarVisible = !m_items.tTBAdvFor->isHidden();
    m_items.tTBFormat->hide();
    m_items.tTBAdvFor->hide();
    m_cStatusBar->setModifiedImage(false);
    m_cStatusBar->setPanelText(StatusBar::Path, QString());
    // Clears the progress, so no bar stays from a document that has closed.
    m_cStatusBar->showProgress(std::nullopt);
    unlinkDocument();
}

Session TfMain::currentSession() const
{
    Session session;
    const DocumentWindow *active = activeDocument();
    for (QMdiSubWindow *w : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto *doc = qobject_cast<DocumentWindow *>(w);
        if (!doc || doc->document().isUntitled())
            continue;
        SessionEntry entry;
        entry.fileName = doc->fileName();
        if (auto *text = qobject_cast<TfMDI *>(doc)) {
            entry.caretLine = text->cEdit()->caretY();
            entry.firstVisibleLine = text->cEdit()->firstVisibleLine();
        } else if (auto *hex = qobject_cast<TfMDIHex *>(doc)) {
            entry.kind = SessionEntry::Kind::Hex;
            entry.caretOffset = hex->cEditHex()->cursorOffset();
        }
        // The normal geometry is stored even for a maximised window, together with the maximised
        // flag.
        entry.geometry = doc->normalPlace();
        entry.maximized = doc->isMaximized();
        if (doc == active)
            session.active = int(session.entries.size());
        session.entries.push_back(entry);
    }
    return session;
}

// Reopens the saved documents. Files already open (compared by MruList::fullPath with the
// platform's case rule) are skipped, files gone from disk are listed in one message, and opens
// that fail are skipped. Returns the number opened.
int TfMain::restoreSession()
{
    const Session session = readSession(m_context.store.open());
    const auto comparable = [](const QString &path) { return MruList::fullPath(path); };
    QStringList alreadyOpen;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList())
        if (auto *doc = qobject_cast<DocumentWindow *>(w); doc && !doc->document().isUntitled())
            alreadyOpen << comparable(doc->fileName());

    QStringList vanished;
    DocumentWindow *active = nullptr;
    int opened = 0;
    for (int i = 0; i < int(session.entries.size()); ++i) {
        const SessionEntry &entry = session.entries[i];
        if (alreadyOpen.contains(comparable(entry.fileName), MruList::platformCaseSensitivity()))
            continue;
        if (!QFileInfo(entry.fileName).isFile()) {
            vanished << QDir::toNativeSeparators(entry.fileName);
            continue;
        }
        DocumentWindow *doc = openSessionEntry(entry);
        if (!doc)
            continue;
        ++opened;
        // i indexes the saved entries, the same numbering currentSession used for active.
        if (i == session.active)
            active = doc;
    }
    if (!vanished.isEmpty())
        Prompts::current().errorBox(
            this, QStringLiteral("Nie można otworzyć ponownie plików:\n") + vanished.join(u'\n'));
    if (active)
        m_mdiArea->setActiveSubWindow(active);
    return opened;
}

DocumentWindow *TfMain::openSessionEntry(const SessionEntry &entry)
{
    DocumentWindow *doc = nullptr;
    bool opened = false;
    if (entry.kind == SessionEntry::Kind::Hex) {
        TfMDIHex *hex = createHexDocument();
        opened = hex->OpenFile(entry.fileName);
        // The caret offset is applied only after a successful load.
        if (opened)
            hex->cEditHex()->setCursorPosition(entry.caretOffset);
        doc = hex;
    } else {
        TfMDI *text = createTextDocument();
        opened = text->OpenFileAt(entry.fileName, entry.caretLine, entry.firstVisibleLine);
        doc = text;
    }
    if (!opened) {
        // A failed open closes its window, so no empty window stays behind.
        doc->closeWindow();
        return nullptr;
    }
    if (entry.geometry.isValid()) {
        // The kind's placement may have maximised the new window.
        if (doc->isMaximized())
            doc->showNormal();
        doc->setGeometry(entry.geometry);
    }
    // Maximising comes last, after the normal geometry is set, so restoring the window later
    // returns it to the saved place.
    if (entry.maximized)
        doc->showMaximized();
    return doc;
}
