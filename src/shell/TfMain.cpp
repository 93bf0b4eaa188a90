#include "shell/TfMain.h"

#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "platform/ini/IniFile.h"
#include "platform/instance/SingleInstance.h"
#include "platform/lockkeys/LockKeys.h"
#include "shell/AppPaths.h"
#include "shell/BarLayout.h"
#include "shell/FileFilters.h"
#include "shell/HelpWindow.h"
#include "shell/Icons.h"
#include "shell/HighlighterSet.h"
#include "shell/TfColEdit.h"
#include "shell/ProgramValues.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"
#include "shell/StatusBar.h"
#include "shell/TaskBar.h"
#include "shell/Themes.h"
#include "shell/WindowPlacement.h"
#include "shell/WindowTiling.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace {

const QString PlacementPath = QStringLiteral("fMain\\");
const QString InstanceChannel =
    QStringLiteral("MapaPamieciStworzonaNaPotrzebyKomunikowaniaMiedzyProgramami");

QAction *makeAction(QObject *parent, const QString &name, const QString &text,
                    const QString &hint, const QKeySequence &shortcut = {},
                    const char *icon = nullptr)
{
    auto *a = new QAction(text, parent);
    a->setObjectName(name);
    if (icon)
        a->setIcon(themeIcon(icon));
    a->setShortcut(shortcut);
    a->setToolTip(hint.isEmpty() ? QString(text).remove(QStringLiteral("...")) : hint);
    a->setStatusTip(hint);
    return a;
}

} // namespace

TfMain::TfMain(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_arguments(arguments)
{
    setObjectName(QStringLiteral("fMain"));
    // 1. A fresh start of the program-wide values.
    program() = ProgramValues{};
    OpenParamFile = false;

    // 2. Version values and caption.
    setWindowTitle(mainWindowCaption(program()));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kalvero.png")));
    resize(696, 494);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks
                   | QMainWindow::AllowTabbedDocks);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (auto *doc = qobject_cast<TfMDI *>(w))
            doc->FormActivate();
    });

    cStatusBar = new StatusBar(this);
    setStatusBar(cStatusBar);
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
    if (program().settings.oneInstance)
        CheckSingleInstance();
    else
        m_showMainForm = true;
    // 6. Lock keys and hints are followed from here on.
    qApp->installEventFilter(this);
    // 8., 9. What the first activation opens.
    if (!m_arguments.isEmpty())
        OpenParamFile = true;
    if (program().settings.newDoc && !OpenParamFile)
        NewDocOnActivate = true;
    // 10. The highlighters with their colour schemes, and the dialogs' filter string.
    m_highlighters = std::make_unique<HighlighterSet>(AppPaths::programDir());

    if (m_showMainForm)
        restorePlacement(this, PlacementPath);
}

TfMain::~TfMain()
{
    qApp->removeEventFilter(this);
}

void TfMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("mMain"));
    bar->setNativeMenuBar(false);

    mPlik = bar->addMenu(QStringLiteral("&Plik"));
    mPlik->setObjectName(QStringLiteral("mPlik"));
    mNew = makeAction(this, QStringLiteral("mNew"), QStringLiteral("Nowy"),
                      QStringLiteral("Nowy plik"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      "document-new");
    mNewHex = makeAction(this, QStringLiteral("mNewHex"), QStringLiteral("Nowy HEX"),
                         QStringLiteral("Nowy plik HEX"), {}, "document-new");
    mOpen = makeAction(this, QStringLiteral("mOpen"), QStringLiteral("Otwórz..."),
                       QStringLiteral("Otwórz plik"), QKeySequence(Qt::CTRL | Qt::Key_O),
                       "document-open");
    QFont bold = mOpen->font();
    bold.setBold(true);
    mOpen->setFont(bold); // the menu's default item
    mOpenHex = makeAction(this, QStringLiteral("mOpenHex"), QStringLiteral("Otwórz jako HEX..."),
                          QStringLiteral("Otwórz plik jako HEX"), {}, "document-open");
    mOpenComp = makeAction(this, QStringLiteral("mOpenComp"),
                           QStringLiteral("Otwórz plik skompresowany..."),
                           QStringLiteral("Otwórz plik KVZ"), {}, "package-x-generic");
    mExit = makeAction(this, QStringLiteral("mExit"), QStringLiteral("Wyjście"),
                       QStringLiteral("Zakończ pracę z programem"),
                       QKeySequence(Qt::CTRL | Qt::Key_Q), "application-exit");
    // The hex document window comes later; until then its commands stand disabled.
    mNewHex->setEnabled(false);
    mOpenHex->setEnabled(false);
    mPlik->addActions({mNew, mNewHex, mOpen, mOpenHex, mOpenComp});
    QAction *fileGroupEnd = mPlik->addSeparator();
    QAction *recentEnd = mPlik->addSeparator();
    mPlik->addAction(mExit);
    mFileGroup = std::make_unique<ItemGroup>(mPlik, fileGroupEnd);
    mMRUList = std::make_unique<ItemGroup>(mPlik, recentEnd);
    connect(mPlik, &QMenu::aboutToShow, this, [this] {
        qDeleteAll(m_mruActions);
        m_mruActions = recentFileActions(cMRUList, false, this);
        mMRUList->link(m_mruActions);
    });

    mOpt = new QMenu(QStringLiteral("&Ustawienia"), bar);
    mOpt->setObjectName(QStringLiteral("mOpt"));
    mHelpM = new QMenu(QStringLiteral("P&omoc"), bar);
    mHelpM->setObjectName(QStringLiteral("mHelpM"));
    QAction *optMenu = bar->addMenu(mOpt);
    QAction *helpMenu = bar->addMenu(mHelpM);
    mMenuGroup = std::make_unique<ItemGroup>(bar, optMenu);
    mWindowGroup = std::make_unique<ItemGroup>(bar, helpMenu);

    mColEdit = makeAction(this, QStringLiteral("mColEdit"), QStringLiteral("Kolorowanie składni..."),
                          QStringLiteral("Kolory podświetlania składni"), {},
                          "preferences-desktop-color");
    mOpt->addAction(mColEdit);
    mOptGroup = std::make_unique<ItemGroup>(mOpt, mColEdit);
    mOpt->addSeparator();
    mPaski = mOpt->addMenu(QStringLiteral("Paski menu"));
    mPaski->setObjectName(QStringLiteral("mPaski"));
    m_shortcutGroup = std::make_unique<ItemGroup>(this, nullptr);

    mHelp = makeAction(this, QStringLiteral("mHelp"), QStringLiteral("Pomoc..."),
                       QStringLiteral("Pomoc programu"), QKeySequence(Qt::Key_F1), "help-contents");
    mWhatsNew = makeAction(this, QStringLiteral("mWhatsNew"),
                           QStringLiteral("Historia i podziękowania..."),
                           QStringLiteral("Historia programu"), {}, "help-about");
    mAbout = makeAction(this, QStringLiteral("mAbout"), QStringLiteral("O programie..."),
                        QStringLiteral(":-)"), {}, "help-about");
    mAbout->setFont(bold);
    // The about box and the history window come with their own work.
    mWhatsNew->setEnabled(false);
    mAbout->setEnabled(false);
    mHelpM->addActions({mHelp, mWhatsNew});
    mHelpM->addSeparator();
    mHelpM->addAction(mAbout);

    connect(mNew, &QAction::triggered, this, &TfMain::mNewClick);
    connect(mOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    connect(mOpenComp, &QAction::triggered, this, &TfMain::mOpenCompClick);
    connect(mExit, &QAction::triggered, this, &TfMain::mExitClick);
    connect(mHelp, &QAction::triggered, this, &TfMain::mHelpClick);
    connect(mColEdit, &QAction::triggered, this, &TfMain::mColEditClick);
    // Shortcuts work even while the menu bar is hidden.
    addActions({mNew, mOpen, mExit, mHelp});
}

void TfMain::createToolBars()
{
    auto makeBar = [this](const char *name, const QString &title, Qt::ToolBarArea area) {
        auto *bar = new QToolBar(title, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(16, 16));
        addToolBar(area, bar);
        return bar;
    };
    tTBFile = makeBar("tTBFile", QStringLiteral("Plik"), Qt::TopToolBarArea);
    tNowy = makeAction(this, QStringLiteral("tNowy"), QStringLiteral("Nowy"),
                       QStringLiteral("Nowy plik"), {}, "document-new");
    tOpen = makeAction(this, QStringLiteral("tOpen"), QStringLiteral("Otwórz"),
                       QStringLiteral("Otwórz plik"), {}, "document-open");
    tOpenHex = makeAction(this, QStringLiteral("tOpenHex"), QStringLiteral("Otwórz jako HEX"),
                          QStringLiteral("Otwórz plik jako HEX"), {}, "application-x-executable");
    tOpenHex->setEnabled(false);
    connect(tNowy, &QAction::triggered, this, &TfMain::mNewClick);
    connect(tOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    tTBFile->addAction(tNowy);
    tTBFile->addSeparator();
    // Split buttons: the button opens, the arrow shows the recent files.
    m_openMru = new QMenu(this);
    m_openHexMru = new QMenu(this);
    connect(m_openMru, &QMenu::aboutToShow, this,
            [this] { fillRecentFiles(m_openMru, cMRUList, false); });
    connect(m_openHexMru, &QMenu::aboutToShow, this,
            [this] { fillRecentFiles(m_openHexMru, cMRUListHex, true); });
    tOpen->setMenu(m_openMru);
    tOpenHex->setMenu(m_openHexMru);
    tTBFile->addAction(tOpen);
    tTBFile->addAction(tOpenHex);
    for (QAction *split : {tOpen, tOpenHex})
        if (auto *button = qobject_cast<QToolButton *>(tTBFile->widgetForAction(split)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    tFileGroup = std::make_unique<ItemGroup>(tTBFile, nullptr);

    addToolBarBreak(Qt::TopToolBarArea);
    tTBFormat = makeBar("tTBFormat", QStringLiteral("HTML"), Qt::TopToolBarArea);
    tTBFormat->addWidget(new QLabel(QStringLiteral(" HTML: "), tTBFormat));
    tFormatGroup = std::make_unique<ItemGroup>(tTBFormat, nullptr);
    tTBFormat->hide();

    tTBAdvFor = makeBar("tTBAdvFor", QStringLiteral("Narzędzia, kolorowanie"), Qt::TopToolBarArea);
    tAdvFor = std::make_unique<ItemGroup>(tTBAdvFor, nullptr);
    tTBAdvFor->hide();

    mMDIChildern = makeBar("mMDIChildern", QStringLiteral("MDI Children"), Qt::BottomToolBarArea);
    cMDIChildren = new TaskBar(m_mdiArea, mMDIChildern);
    mMDIChildern->addWidget(cMDIChildren);
    mMDIChildern->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
}

void TfMain::createPanels()
{
    auto makePanel = [this](const char *name, const QString &title, Qt::DockWidgetAreas areas,
                            Qt::DockWidgetArea area) {
        auto *dock = new QDockWidget(title, this);
        dock->setObjectName(QString::fromLatin1(name));
        dock->setAllowedAreas(areas);
        addDockWidget(area, dock);
        dock->hide();
        return dock;
    };
    pnlExplorer = makePanel("pnlExplorer", QStringLiteral("Eksplorer"), Qt::LeftDockWidgetArea,
                            Qt::LeftDockWidgetArea);
    pnlHTML = makePanel("pnlHTML", QStringLiteral("HTML"), Qt::LeftDockWidgetArea,
                        Qt::LeftDockWidgetArea);
    pnlHint = makePanel("pnlHint", QStringLiteral("Hint"), Qt::LeftDockWidgetArea,
                        Qt::LeftDockWidgetArea);
    pnlPHP = makePanel("pnlPHP", QStringLiteral("PHP"), Qt::TopDockWidgetArea,
                       Qt::TopDockWidgetArea);
    pnlCSS = makePanel("pnlCSS", QStringLiteral("CSS / CSS2"),
                       Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea, Qt::TopDockWidgetArea);
    for (QDockWidget *panel : {pnlExplorer, pnlHTML, pnlPHP, pnlCSS})
        panel->setWidget(new QWidget(panel)); // their content comes with the side panels
    cHintEdit = new QPlainTextEdit(pnlHint);
    cHintEdit->setObjectName(QStringLiteral("cHintEdit"));
    cHintEdit->setReadOnly(true);
    pnlHint->setWidget(cHintEdit);
    pnlExplorer->resize(135, pnlExplorer->height());
}

namespace {

// A bold caption inside a menu ("Style menu:").
void addMenuLabel(QMenu *menu, const QString &text)
{
    auto *label = new QLabel(text, menu);
    label->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px 8px;"));
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(label);
    menu->addAction(action);
}

} // namespace

void TfMain::createBarItems()
{
    actXPStyle = makeAction(this, QStringLiteral("actXPStyle"), QStringLiteral("Style XP"),
                            QStringLiteral("Wygląd menu i pasków w stylu systemu"));
    actXPStyle->setCheckable(true);
    connect(actXPStyle, &QAction::triggered, this, &TfMain::actXPStyleExecute);

    m_themes = new QActionGroup(this);
    m_themes->setExclusive(true);
    auto theme = [this](const char *name, const QString &caption, const QString &theme) {
        QAction *a = makeAction(this, QString::fromLatin1(name), caption, QString());
        a->setCheckable(true);
        a->setData(theme);
        m_themes->addAction(a);
        return a;
    };
    actThDefault = theme("actThDefault", QStringLiteral("Domyślny"), QStringLiteral("Default"));
    actThOffice = theme("actThOffice", QStringLiteral("Office XP"), QStringLiteral("OfficeXP"));
    actThStripe = theme("actThStripe", QStringLiteral("Stripes"), QStringLiteral("Stripes"));
    actTHAlu = theme("actTHAlu", QStringLiteral("Aluminum"), QStringLiteral("Aluminum"));
    connect(m_themes, &QActionGroup::triggered, this, &TfMain::actThDefaultExecute);

    m_menuBarToggle = makeAction(this, QStringLiteral("mMainToggle"), QStringLiteral("Menu Głowne"),
                                 QString());
    m_menuBarToggle->setCheckable(true);
    m_menuBarToggle->setChecked(true);
    connect(m_menuBarToggle, &QAction::toggled, menuBar(), &QWidget::setVisible);
    const std::pair<QWidget *, QString> captions[] = {
        {tTBFormat, QStringLiteral("HTML")},
        {tTBFile, QStringLiteral("Plik")},
        {tTBAdvFor, QStringLiteral("Narzędzia, kolorowanie")},
        {mMDIChildern, QStringLiteral("Okna dokumentów")},
        {pnlExplorer, QStringLiteral("Eksplorer")},
        {pnlHTML, QStringLiteral("HTML")},
        {pnlPHP, QStringLiteral("PHP")},
        {pnlCSS, QStringLiteral("CSS / CSS2")},
        {pnlHint, QStringLiteral("Hint")},
    };
    for (const auto &[bar, caption] : captions) {
        QAction *toggle = qobject_cast<QToolBar *>(bar)
                              ? static_cast<QToolBar *>(bar)->toggleViewAction()
                              : static_cast<QDockWidget *>(bar)->toggleViewAction();
        toggle->setText(caption);
        toggle->setObjectName(bar->objectName() + QStringLiteral("Toggle"));
    }
    fillBarItems(mPaski);
}

void TfMain::fillBarItems(QMenu *menu)
{
    menu->addAction(actXPStyle);
    addMenuLabel(menu, QStringLiteral("Style menu:"));
    menu->addActions(m_themes->actions());
    addMenuLabel(menu, QStringLiteral("Paski narzędzi:"));
    menu->addActions({m_menuBarToggle, tTBFormat->toggleViewAction(), tTBFile->toggleViewAction(),
                      tTBAdvFor->toggleViewAction(), mMDIChildern->toggleViewAction()});
    addMenuLabel(menu, QStringLiteral("Panele:"));
    for (QDockWidget *panel : {pnlExplorer, pnlHTML, pnlPHP, pnlCSS, pnlHint})
        menu->addAction(panel->toggleViewAction());
}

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
    cStatusPopUp = new QMenu(this);
    cStatusPopUp->setObjectName(QStringLiteral("cStatusPopUp"));
    auto item = [this](const char *name, const QString &caption, QActionGroup *group) {
        QAction *a = makeAction(this, QString::fromLatin1(name), caption, QString());
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    auto *selection = new QActionGroup(this);
    auto *typing = new QActionGroup(this);
    mSMNormal = item("mSMNormal", QStringLiteral("Normal"), selection);
    mSMLine = item("mSMLine", QStringLiteral("Line"), selection);
    mSMColumn = item("mSMColumn", QStringLiteral("Column"), selection);
    mSMInsert = item("mSMInsert", QStringLiteral("Insert"), typing);
    mSMOverwrite = item("mSMOverwrite", QStringLiteral("Overwrite"), typing);
    addMenuLabel(cStatusPopUp, QStringLiteral("Tryb zaznaczania:"));
    cStatusPopUp->addActions({mSMNormal, mSMLine, mSMColumn});
    cStatusPopUp->addSeparator();
    addMenuLabel(cStatusPopUp, QStringLiteral("Tryb wpisywania:"));
    cStatusPopUp->addActions({mSMInsert, mSMOverwrite});

    auto onEditor = [this](auto apply) {
        return [this, apply] {
            if (TfMDI *doc = activeDocument())
                apply(doc->cEdit);
        };
    };
    connect(mSMNormal, &QAction::triggered, this, onEditor([](Editor *e) {
                e->setSelectionMode(Editor::SelectionMode::Normal);
            }));
    connect(mSMLine, &QAction::triggered, this, onEditor([](Editor *e) {
                e->setSelectionMode(Editor::SelectionMode::Line);
            }));
    connect(mSMColumn, &QAction::triggered, this, onEditor([](Editor *e) {
                e->setSelectionMode(Editor::SelectionMode::Column);
            }));
    connect(mSMInsert, &QAction::triggered, this,
            onEditor([](Editor *e) { e->setInsertMode(true); }));
    connect(mSMOverwrite, &QAction::triggered, this,
            onEditor([](Editor *e) { e->setInsertMode(false); }));

    // cStatusBarContextPopup: only while a text document is active.
    connect(cStatusBar, &StatusBar::contextMenuWanted, this, [this](const QPoint &pos) {
        TfMDI *doc = activeDocument();
        if (!doc)
            return;
        const Editor::SelectionMode mode = doc->cEdit->selectionMode();
        mSMNormal->setChecked(mode == Editor::SelectionMode::Normal);
        mSMLine->setChecked(mode == Editor::SelectionMode::Line);
        mSMColumn->setChecked(mode == Editor::SelectionMode::Column);
        (doc->cEdit->insertMode() ? mSMInsert : mSMOverwrite)->setChecked(true);
        cStatusPopUp->popup(pos);
    });
}

QList<QAction *> TfMain::recentFileActions(MruList &list, bool hex, QObject *owner)
{
    QList<QAction *> actions;
    const QStringList items = list.items();
    for (int i = 0; i < items.size(); ++i) {
        auto *a = new QAction(MruList::menuCaption(i, items.at(i)), owner);
        a->setStatusTip(QDir::toNativeSeparators(items.at(i)));
        a->setEnabled(!hex); // hex documents come later
        const QString path = items.at(i);
        // A click moves the entry to the top of its own list, then opens it.
        connect(a, &QAction::triggered, this, [this, &list, path] {
            const int index = int(list.items().indexOf(path));
            if (index >= 0)
                list.moveToTop(index);
            cMRUListClick(path);
        });
        actions << a;
    }
    return actions;
}

void TfMain::fillRecentFiles(QMenu *menu, MruList &list, bool hex)
{
    menu->clear();
    menu->addActions(recentFileActions(list, hex, menu));
}

QList<QWidget *> TfMain::persistentBars() const
{
    return {menuBar(), tTBFile,     tTBFormat, tTBAdvFor, mMDIChildern,
            pnlExplorer, pnlHTML,   pnlPHP,    pnlCSS,    pnlHint};
}

TfMDI *TfMain::createTextDocument()
{
    auto *doc = new TfMDI(this);
    program().DocCount += 1;
    return doc;
}

TfMDI *TfMain::activeDocument() const
{
    return qobject_cast<TfMDI *>(m_mdiArea->currentSubWindow());
}

void TfMain::openDocument(const QString &path)
{
    TfMDI *doc = createTextDocument();
    if (!doc->OpenFile(path))
        return;
    cMRUList.add(path);
    cMRUListHex.add(path);
}

void TfMain::mNewClick()
{
    createTextDocument();
}

void TfMain::mOpenClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = m_highlighters->openFilter();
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
    close();
}

void TfMain::mHelpClick()
{
    HelpWindow::showContext(1, this);
}

void TfMain::mColEditClick()
{
    TfColEdit::run(*m_highlighters, this);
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
    showTheme(Themes::apply(action->data().toString()));
}

void TfMain::showTheme(const QString &theme)
{
    for (QAction *a : m_themes->actions())
        a->setChecked(a->data().toString() == theme);
}

void TfMain::actXPStyleExecute()
{
    Themes::setXPStyle(!Themes::xpStyle());
    actXPStyle->setChecked(Themes::xpStyle());
}

void TfMain::tile(int tiling)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (!w->isMinimized() && w->isVisible())
            windows << w;
    const QList<QRect> rects = WindowTiling::tile(m_mdiArea->viewport()->rect(), int(windows.size()),
                                                  static_cast<WindowTiling::Tiling>(tiling));
    for (int i = 0; i < windows.size(); ++i) {
        if (windows.at(i)->isMaximized())
            windows.at(i)->showNormal();
        windows.at(i)->setGeometry(rects.at(i));
    }
}

void TfMain::tileStacked()
{
    tile(static_cast<int>(WindowTiling::Tiling::Stacked));
}

void TfMain::tileSideBySide()
{
    tile(static_cast<int>(WindowTiling::Tiling::SideBySide));
}

void TfMain::cascadeDocuments()
{
    m_mdiArea->cascadeSubWindows();
}

void TfMain::minimizeDocuments()
{
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (int i = program().DocCount - 1; i >= 0; --i)
        if (i < windows.size())
            windows.at(i)->showMinimized();
    // Arranging the icons: Qt lines minimised windows up along the bottom itself.
}

void TfMain::fillWindowList(QMenu *menu)
{
    // Entries after the last separator are the previous list.
    QList<QAction *> actions = menu->actions();
    while (!actions.isEmpty() && !actions.constLast()->isSeparator())
        delete actions.takeLast();
    const QMdiSubWindow *active = m_mdiArea->currentSubWindow();
    int number = 1;
    for (QMdiSubWindow *w : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        const QString caption = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(w->windowTitle())
                                            : w->windowTitle();
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        a->setChecked(w == active);
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                bringForward(m_mdiArea, target);
        });
        ++number;
    }
}

void TfMain::WMOpenFileMessage(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    openDocument(path);
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TfMain::CheckSingleInstance()
{
    // One channel per program folder: copies with their own settings stay apart.
    const QByteArray folderId = QCryptographicHash::hash(AppPaths::programDir().toUtf8(),
                                                         QCryptographicHash::Sha1)
                                    .toHex()
                                    .left(12);
    m_instance = std::make_unique<SingleInstance>(InstanceChannel + u'-'
                                                  + QString::fromLatin1(folderId));
    // A relative name means nothing to the other process: it has its own
    // working folder.
    const QString path = m_arguments.isEmpty() || m_arguments.constFirst().isEmpty()
                             ? QString()
                             : QFileInfo(m_arguments.constFirst()).absoluteFilePath();
    switch (m_instance->registerOrHandOver(path)) {
    case SingleInstance::Role::Second:
        m_showMainForm = false;
        m_instance.reset();
        return;
    case SingleInstance::Role::First:
        connect(m_instance.get(), &SingleInstance::pathReceived, this,
                &TfMain::WMOpenFileMessage);
        break;
    case SingleInstance::Role::Standalone:
        m_instance.reset();
        break;
    }
    m_showMainForm = true;
}

void TfMain::FormActivate()
{
    if (OpenParamFile) {
        OpenParamFile = false;
        openDocument(m_arguments.constFirst());
    } else if (NewDocOnActivate) {
        NewDocOnActivate = false;
        createTextDocument();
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TfMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        procDisplHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfMain::procDisplHint(const QString &hint)
{
    cStatusBar->setPanelText(StatusBar::Hint, hint);
    cHintEdit->setPlainText(hint);
}

bool TfMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_NumLock || key == Qt::Key_CapsLock || key == Qt::Key_ScrollLock)
            // The system updates the lock state after the key event; read it then.
            QTimer::singleShot(0, this, &TfMain::updateLockPanels);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfMain::updateLockPanels()
{
    const auto state = LockKeys::current();
    cStatusBar->setPanelEnabled(StatusBar::Num, state && state->numLock);
    cStatusBar->setPanelEnabled(StatusBar::Caps, state && state->capsLock);
    cStatusBar->setPanelEnabled(StatusBar::Scroll, state && state->scrollLock);
}

void TfMain::ReadSettings()
{
    const IniFile ini(AppPaths::iniFile());
    ProgramValues &values = program();
    values.settings = readSettings(ini);
    cMRUList.setMaxCount(values.settings.maxMru);
    cMRUListHex.setMaxCount(values.settings.maxMru);
    cMRUList.load(ini);
    cMRUListHex.load(ini);
    // 3., 4. The theme in force and the XP-styles switch, with their menu checks.
    showTheme(Themes::apply(values.settings.theme));
    Themes::setXPStyle(values.settings.xpStyle);
    actXPStyle->setChecked(Themes::xpStyle());
    BarLayout::restore(ini, this, persistentBars());
    m_menuBarToggle->setChecked(!menuBar()->isHidden());
    values.HTMLBarVisible = !tTBFormat->isHidden();
    values.AdvForBarVisible = !tTBAdvFor->isHidden();
    // No document is open yet: the first one shows them again as remembered.
    tTBFormat->hide();
    tTBAdvFor->hide();
}

void TfMain::WriteSettings()
{
    ProgramValues &values = program();
    if (values.DocCount > 0) {
        // The remembered visibility is only refreshed when the last document
        // closes; while documents stay open the bars show the user's choice.
        values.HTMLBarVisible = !tTBFormat->isHidden();
        values.AdvForBarVisible = !tTBAdvFor->isHidden();
    }
    Settings s = values.settings;
    s.theme = Themes::current();
    s.xpStyle = Themes::xpStyle();
    s.maxMru = cMRUList.maxCount();
    s.mru = cMRUList.items();
    {
        IniFile ini(AppPaths::iniFile());
        writeSettings(ini, s, false);
        if (!ini.save())
            Prompts::current().errorBox(
                this, QStringLiteral("Nie można pisać do pliku INI. Opcje nie zostaną zapisane!!!"));
    }
    tTBAdvFor->setVisible(values.AdvForBarVisible);
    tTBFormat->setVisible(values.HTMLBarVisible);
    IniFile ini(AppPaths::iniFile());
    BarLayout::save(ini, this, persistentBars());
    if (!ini.save())
        Prompts::current().errorBox(
            this, QStringLiteral("Nie można pisać do pliku INI. Stan pasków nie zostanie zapisany!!!"));
}

void TfMain::closeEvent(QCloseEvent *event)
{
    // Bottom of the stack first: the window in front is asked last.
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *w : windows) {
        auto *doc = qobject_cast<TfMDI *>(w);
        if (doc && doc->closeWindow() == TfMDI::CloseAnswer::Failed) {
            // A save failed: stop here, the files are not written.
            event->ignore();
            return;
        }
    }
    const bool refused = program().DocCount != 0;
    WriteSettings();
    if (refused) {
        event->ignore();
        return;
    }
    storePlacement(this, PlacementPath);
    event->accept();
}

void TfMain::linkDocument(TfMDI *document)
{
    mFileGroup->link(document->contFile);
    mMenuGroup->link(document->contMenu);
    mWindowGroup->link(document->contWindow);
    tFileGroup->link(document->contTBFile);
    tFormatGroup->link(document->contTBFormat);
    tAdvFor->link(document->contTBAdvFor);
    mOptGroup->link(document->contOpt);
    // The document's shortcuts must work while the menu bar is hidden, too.
    m_shortcutGroup->link(document->shortcutActions());
}

void TfMain::unlinkDocument()
{
    for (ItemGroup *g : {mFileGroup.get(), mMenuGroup.get(), mWindowGroup.get(), tFileGroup.get(),
                         tFormatGroup.get(), tAdvFor.get(), mOptGroup.get(),
                         m_shortcutGroup.get()})
        g->clear();
}

void TfMain::restoreFormattingBars()
{
    tTBFormat->setVisible(program().HTMLBarVisible);
    tTBAdvFor->setVisible(program().AdvForBarVisible);
}

void TfMain::lastDocumentClosed()
{
    ProgramValues &values = program();
    values.HTMLBarVisible = !tTBFormat->isHidden();
    values.AdvForBarVisible = !tTBAdvFor->isHidden();
    tTBFormat->hide();
    tTBAdvFor->hide();
    cStatusBar->setModifiedImage(false);
    cStatusBar->setPanelText(StatusBar::Path, QString());
    unlinkDocument();
}
