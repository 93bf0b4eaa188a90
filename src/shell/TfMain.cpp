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
#include "shell/ProgramValues.h"
#include "shell/Prompts.h"
#include "shell/Settings.h"
#include "shell/StatusBar.h"
#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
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
        a->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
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

    // 3. Settings (also the bars' layout and both recent-files lists).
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

    if (m_showMainForm)
        restorePlacement(this, PlacementPath);
}

TfMain::~TfMain()
{
    qApp->removeEventFilter(this);
}

void TfMain::createMenus()
{
    menuBarWidget = new QMenuBar(this);
    menuBarWidget->setObjectName(QStringLiteral("menuBar"));
    menuBarWidget->setNativeMenuBar(false);

    mPlik = menuBarWidget->addMenu(QStringLiteral("&Plik"));
    mPlik->setObjectName(QStringLiteral("mPlik"));
    mNew = makeAction(this, QStringLiteral("mNew"), QStringLiteral("Nowy"),
                      QStringLiteral("Nowy plik"), QKeySequence(Qt::CTRL | Qt::Key_N),
                      "document-new");
    mOpen = makeAction(this, QStringLiteral("mOpen"), QStringLiteral("Otwórz..."),
                       QStringLiteral("Otwórz plik"), QKeySequence(Qt::CTRL | Qt::Key_O),
                       "document-open");
    mOpenComp = makeAction(this, QStringLiteral("mOpenComp"),
                           QStringLiteral("Otwórz plik skompresowany..."),
                           QStringLiteral("Otwórz plik KVZ"), {}, "package-x-generic");
    QFont bold = mOpen->font();
    bold.setBold(true);
    mOpen->setFont(bold);
    mExit = makeAction(this, QStringLiteral("mExit"), QStringLiteral("Wyjście"),
                       QStringLiteral("Zakończ pracę z programem"),
                       QKeySequence(Qt::CTRL | Qt::Key_Q), "application-exit");
    mPlik->addAction(mNew);
    mPlik->addAction(mOpen);
    mPlik->addAction(mOpenComp);
    QAction *fileGroupEnd = mPlik->addSeparator();
    mPlik->addAction(mExit);
    mFileGroup = std::make_unique<ItemGroup>(mPlik, fileGroupEnd);

    mOpt = new QMenu(QStringLiteral("&Ustawienia"), menuBarWidget);
    mOpt->setObjectName(QStringLiteral("mOpt"));
    mHelpM = new QMenu(QStringLiteral("P&omoc"), menuBarWidget);
    mHelpM->setObjectName(QStringLiteral("mHelpM"));
    QAction *optMenu = menuBarWidget->addMenu(mOpt);
    QAction *helpMenu = menuBarWidget->addMenu(mHelpM);
    mMenuGroup = std::make_unique<ItemGroup>(menuBarWidget, optMenu);
    mWindowGroup = std::make_unique<ItemGroup>(menuBarWidget, helpMenu);
    mOptGroup = std::make_unique<ItemGroup>(mOpt, nullptr);
    m_shortcutGroup = std::make_unique<ItemGroup>(this, nullptr);
    // "Ustawienia" holds only the document's items for now; hide it while empty.
    optMenu->setVisible(false);

    mHelp = makeAction(this, QStringLiteral("mHelp"), QStringLiteral("Pomoc..."),
                       QStringLiteral("Pomoc programu"), QKeySequence(Qt::Key_F1), "help-contents");
    mHelpM->addAction(mHelp);

    connect(mNew, &QAction::triggered, this, &TfMain::mNewClick);
    connect(mOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    connect(mOpenComp, &QAction::triggered, this, &TfMain::mOpenCompClick);
    connect(mExit, &QAction::triggered, this, &TfMain::mExitClick);
    connect(mHelp, &QAction::triggered, this, &TfMain::mHelpClick);
    // Shortcuts work even while the menu bar is hidden.
    addActions({mNew, mOpen, mExit, mHelp});
}

void TfMain::createToolBars()
{
    mMain = new QToolBar(QStringLiteral("Menu Głowne"), this);
    mMain->setObjectName(QStringLiteral("mMain"));
    mMain->addWidget(menuBarWidget);
    addToolBar(Qt::TopToolBarArea, mMain);
    addToolBarBreak(Qt::TopToolBarArea);

    tTBFile = new QToolBar(QStringLiteral("Plik"), this);
    tTBFile->setObjectName(QStringLiteral("tTBFile"));
    tNowy = makeAction(this, QStringLiteral("tNowy"), QStringLiteral("Nowy"),
                       QStringLiteral("Nowy plik"), {}, "document-new");
    tOpen = makeAction(this, QStringLiteral("tOpen"), QStringLiteral("Otwórz"),
                       QStringLiteral("Otwórz plik"), {}, "document-open");
    connect(tNowy, &QAction::triggered, this, &TfMain::mNewClick);
    connect(tOpen, &QAction::triggered, this, &TfMain::mOpenClick);
    tTBFile->addAction(tNowy);
    tTBFile->addSeparator();
    tTBFile->addAction(tOpen);
    tFileGroup = std::make_unique<ItemGroup>(tTBFile, nullptr);
    addToolBar(Qt::TopToolBarArea, tTBFile);

    tTBFormat = new QToolBar(QStringLiteral("HTML"), this);
    tTBFormat->setObjectName(QStringLiteral("tTBFormat"));
    tTBFormat->addWidget(new QLabel(QStringLiteral("HTML:"), tTBFormat));
    tFormatGroup = std::make_unique<ItemGroup>(tTBFormat, nullptr);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, tTBFormat);
    tTBFormat->hide();

    tTBAdvFor = new QToolBar(QStringLiteral("Narzędzia, kolorowanie"), this);
    tTBAdvFor->setObjectName(QStringLiteral("tTBAdvFor"));
    tAdvFor = std::make_unique<ItemGroup>(tTBAdvFor, nullptr);
    addToolBar(Qt::TopToolBarArea, tTBAdvFor);
    tTBAdvFor->hide();

    for (QToolBar *bar : persistentBars())
        bar->setIconSize(QSize(16, 16));
}

QList<QToolBar *> TfMain::persistentBars() const
{
    return {mMain, tTBFile, tTBFormat, tTBAdvFor};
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
    dialog.filter = FileFilters::openFilter();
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
    BarLayout::restore(ini, this, persistentBars());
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
    // The theme in force: an empty or unknown name left the default one.
    static const QStringList themes = {QStringLiteral("Default"), QStringLiteral("OfficeXP"),
                                       QStringLiteral("Stripes"), QStringLiteral("Aluminum")};
    if (!themes.contains(s.theme))
        s.theme = themes.constFirst();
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
    mOpt->menuAction()->setVisible(!mOpt->actions().isEmpty());
    // The document's shortcuts must work while the menu bar is hidden, too.
    m_shortcutGroup->link(document->contFile + document->contOpt);
}

void TfMain::unlinkDocument()
{
    for (ItemGroup *g : {mFileGroup.get(), mMenuGroup.get(), mWindowGroup.get(), tFileGroup.get(),
                         tFormatGroup.get(), tAdvFor.get(), mOptGroup.get(),
                         m_shortcutGroup.get()})
        g->clear();
    mOpt->menuAction()->setVisible(false);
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
