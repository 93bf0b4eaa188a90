#include "hex/TfMDIHex.h"

#include "hex/HexEditor.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "program/ProgramValues.h"
#include "program/textfile/TextFile.h"
#include "ui/Actions.h"
#include "ui/Prompts.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QClipboard>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QToolBar>

TfMDIHex::TfMDIHex(ProgramContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("fMDIHex"));
    // Not every icon theme has the octet-stream picture (Adwaita has not).
    setWindowIcon(QIcon::fromTheme(QStringLiteral("application-octet-stream"),
                                   QIcon::fromTheme(QStringLiteral("application-x-executable"))));

    auto *client = new QWidget(this);
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    dockMDILeft = new QToolBar(client);
    dockMDILeft->setObjectName(QStringLiteral("dockMDILeft"));
    dockMDILeft->setOrientation(Qt::Vertical);
    dockMDILeft->setMovable(false);
    dockMDILeft->setFloatable(false);
    dockMDILeft->setIconSize(QSize(16, 16));
    dockMDILeft->setFixedWidth(21 + 4);
    cEditHex = new HexEditor(client);
    cEditHex->setObjectName(QStringLiteral("cEditHex"));
    layout->addWidget(dockMDILeft);
    layout->addWidget(cEditHex, 1);
    setWidget(client);
    resize(620, 355);

    createActions();

    // FormCreate: the untitled name from the numbering text windows share.
    FileName = untitledName(m_context.nextUntitledNumber());
    setFileNameShown(FileName);
    IsModified = false;
    ShowModified();

    // A big save runs on a worker while the window paints.
    cEditHex->writeRunner = [this](const std::function<bool()> &write) {
        return writeWhilePainting(QStringLiteral("Zapisywanie pliku ") + QFileInfo(FileName).fileName(),
                                  write);
    };
    connect(cEditHex, &HexEditor::changed, this, &TfMDIHex::cEditHexChange);
    connect(cEditHex, &HexEditor::keyReleased, this, &TfMDIHex::UpdateStatus);
    connect(cEditHex, &HexEditor::mouseReleased, this, &TfMDIHex::UpdateStatus);
    // Paste follows the clipboard, also when another program fills it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfMDIHex::UpdateStatus);
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (now & Qt::WindowActive)
                    UpdateStatus();
            });
    UpdateStatus();
}

TfMDIHex::~TfMDIHex() = default;

QString TfMDIHex::placementPath() const
{
    return QStringLiteral("fMDIHex\\");
}

void TfMDIHex::focusContent()
{
    cEditHex->setFocus();
}

void TfMDIHex::showError(const QString &message)
{
    Prompts::current().standardError(window(), message);
}

QAction *TfMDIHex::disabledItem(const QString &text, const QKeySequence &key)
{
    auto *action = new QAction(text, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(false);
    return action;
}

QMenu *TfMDIHex::disabledMenu(const QString &title, const QStringList &items)
{
    auto *menu = new QMenu(title, this);
    for (const QString &item : items)
        menu->addAction(disabledItem(item));
    menu->menuAction()->setEnabled(false);
    return menu;
}

void TfMDIHex::createActions()
{
    tClose = createFileActions("tClose");

    auto make = [this](const char *name, const QString &text, const QKeySequence &key,
                       const char *icon) {
        return makeAction(this, {.name = name, .text = text, .hint = text, .shortcut = key, .icon = icon});
    };
    actUndo = make("actUndo", QStringLiteral("Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z), "edit-undo");
    actRedo = make("actRedo", QStringLiteral("Ponów"), QKeySequence(), "edit-redo");
    actCut = make("actCut", QStringLiteral("Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X), "edit-cut");
    actCopy = make("actCopy", QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C), "edit-copy");
    actPaste = make("actPaste", QStringLiteral("Wklej"), QKeySequence(Qt::CTRL | Qt::Key_V), "edit-paste");
    mDel = make("mDel", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "edit-delete");
    mSelectAll = make("mSelectAll", QStringLiteral("Zaznacz wszystko"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), "edit-select-all");
    // Each command is the control's, then the enable states follow.
    const auto command = [this](void (HexEditor::*run)()) {
        return [this, run] {
            (cEditHex->*run)();
            UpdateStatus();
        };
    };
    connect(actUndo, &QAction::triggered, this, command(&HexEditor::undo));
    connect(actRedo, &QAction::triggered, this, command(&HexEditor::redo));
    connect(actCut, &QAction::triggered, this, command(&HexEditor::cut));
    connect(actCopy, &QAction::triggered, this, command(&HexEditor::copy));
    connect(actPaste, &QAction::triggered, this, command(&HexEditor::paste));
    connect(mSelectAll, &QAction::triggered, this, command(&HexEditor::selectAll));
    connect(mDel, &QAction::triggered, this, &TfMDIHex::mDelClick);

    mEdit = new QMenu(QStringLiteral("&Edycja"), this);
    mEdit->setObjectName(QStringLiteral("mEdit"));
    mEdit->addActions({actUndo, actRedo});
    mEdit->addSeparator();
    mEdit->addActions({actCut, actCopy, actPaste, mDel, mSelectAll});
    mEdit->addSeparator();
    mEdit->addActions({disabledItem(QStringLiteral("Znajdź..."), QKeySequence(Qt::CTRL | Qt::Key_F)),
                       disabledItem(QStringLiteral("Znajdź poprzedni"), QKeySequence(Qt::Key_F2)),
                       disabledItem(QStringLiteral("Znajdź następny"), QKeySequence(Qt::Key_F3)),
                       disabledItem(QStringLiteral("Znajdź i zastąp..."), QKeySequence(Qt::CTRL | Qt::Key_H))});
    mEdit->addSeparator();
    mEdit->addAction(disabledItem(QStringLiteral("Idź do linii...")));
    QMenu *view = disabledMenu(QStringLiteral("&Widok"),
                               {QStringLiteral("Numerowanie wierszy"), QStringLiteral("Pokaż margines"),
                                QStringLiteral("Pokaż znaki niedrukowalne"),
                                QStringLiteral("Zawijanie wierszy")});
    QMenu *insert = disabledMenu(QStringLiteral("W&staw"),
                                 {QStringLiteral("Pogrubienie"), QStringLiteral("Kursywa"),
                                  QStringLiteral("Nowa linia")});
    QMenu *tools = disabledMenu(QStringLiteral("&Narzędzia"),
                                {QStringLiteral("ROT13"), QStringLiteral("Wielkie litery"),
                                 QStringLiteral("Małe litery")});
    contMenu = {mEdit->menuAction(), view->menuAction(), insert->menuAction(), tools->menuAction()};

    QMenu *saveFormat = disabledMenu(QStringLiteral("Format zapisu"),
                                     {QStringLiteral("Win-1250"), QStringLiteral("ISO 8859-2"),
                                      QStringLiteral("UTF-8")});
    QMenu *exportMenu = disabledMenu(QStringLiteral("Eksportuj"),
                                     {QStringLiteral("HTML..."), QStringLiteral("RTF..."),
                                      QStringLiteral("TeX...")});
    auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    contFile = {mSave,
                mSaveAs,
                mClose,
                saveFormat->menuAction(),
                separator(),
                disabledItem(QStringLiteral("Ustawienia strony...")),
                disabledItem(QStringLiteral("Ustawienia drukarki...")),
                disabledItem(QStringLiteral("Podgląd wydruku...")),
                disabledItem(QStringLiteral("Drukuj..."), QKeySequence(Qt::CTRL | Qt::Key_P)),
                separator(),
                exportMenu->menuAction()};

    mWindow = WindowCommands::createWindowMenu(this, this);
    contWindow = {mWindow->menuAction()};
    contTBFile = {tSave, separator(), actUndo, actRedo, separator(), actCut, actCopy, actPaste};
    contTBFormat = {disabledItem(QStringLiteral("Tryb HEX"))};
    contTBAdvFor = {disabledItem(QStringLiteral("Tryb HEX"))};
    mFont = makeAction(this, {.name = "mFont", .text = QStringLiteral("Czcionka..."),
                              .hint = QStringLiteral("Czcionka"), .icon = "preferences-desktop-font"});
    connect(mFont, &QAction::triggered, this, &TfMDIHex::mFontClick);
    contOpt = {mFont, disabledItem(QStringLiteral("Ustawienia..."))};

    dockMDILeft->addAction(tClose);

    cPOPMenu = new QMenu(this);
    cPOPMenu->setObjectName(QStringLiteral("cPOPMenu"));
    cPOPMenu->addActions({actUndo, actRedo});
    cPOPMenu->addSeparator();
    cPOPMenu->addActions({actCut, actCopy, actPaste, mDel});
    cEditHex->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cEditHex, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateStatus();
        cPOPMenu->popup(cEditHex->mapToGlobal(pos));
    });
}

QList<QAction *> TfMDIHex::shortcutActions() const
{
    return QList<QAction *>{mSave, mSaveAs, mClose, actUndo, actRedo, actCut, actCopy, actPaste, mDel,
                            mSelectAll, mFont};
}

bool TfMDIHex::OpenFile(const QString &fileName)
{
    QString reason;
    if (!cEditHex->loadFromFile(fileName, &reason)) {
        showError(fileErrorText(QStringLiteral("Nie można otworzyć pliku"), fileName, reason));
        return false;
    }
    FileName = fileName;
    setFileNameShown(FileName);
    IsModified = false;
    ShowModified();
    UpdateStatus();
    return true;
}

bool TfMDIHex::SaveFile(const QString &fileName)
{
    QString reason;
    const bool written = cEditHex->saveToFile(fileName, &reason, [this](qint64 done) {
        if (m_work && cEditHex->dataSize() > 0)
            m_work->percent = int(done * 100 / cEditHex->dataSize());
    });
    if (!written) {
        showError(fileErrorText(QStringLiteral("Nie można zapisać pliku"), fileName, reason));
        return false;
    }
    return true;
}

bool TfMDIHex::writeWhilePainting(const QString &what, const std::function<bool()> &write)
{
    if (cEditHex->dataSize() <= kWriteInOneGo)
        return write();
    // The worker reads the pieces as they lie: nothing may change them
    // meanwhile, and the window may not close.
    m_work = std::make_unique<BackgroundWrite>();
    m_work->what = what;
    cEditHex->setReadOnly(true);
    for (QAction *save : {mSave, tSave, mSaveAs})
        save->setEnabled(false);
    UpdateStatus();
    emit progressChanged();

    bool result = false;
    QEventLoop loop;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, &DocumentWindow::progressChanged);
    ticker.start(100);
    QThread *worker = QThread::create([&] { result = write(); });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;

    m_work.reset();
    cEditHex->setReadOnly(false);
    for (QAction *save : {mSave, tSave, mSaveAs})
        save->setEnabled(true);
    UpdateStatus();
    emit progressChanged();
    return result;
}

std::optional<DocumentWindow::Progress> TfMDIHex::progress() const
{
    if (m_work)
        return Progress{m_work->what, m_work->percent};
    return std::nullopt;
}

void TfMDIHex::UpdateStatus()
{
    actUndo->setEnabled(cEditHex->canUndo());
    actRedo->setEnabled(cEditHex->canRedo());
    actCut->setEnabled(cEditHex->canCut());
    actCopy->setEnabled(cEditHex->canCopy());
    actPaste->setEnabled(cEditHex->canPaste());
    emit statusChanged();
}

DocumentWindow::Status TfMDIHex::status() const
{
    return Status{cEditHex->offsetText(cEditHex->cursorOffset()).trimmed(),
                  cEditHex->insertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"),
                  QString()};
}

void TfMDIHex::cEditHexChange()
{
    IsModified = true;
    ShowModified();
    UpdateStatus();
    emit contentChanged();
}

JournalEntry TfMDIHex::journalEntry() const
{
    JournalEntry entry;
    entry.kind = JournalEntry::Kind::Hex;
    entry.name = FileName;
    entry.untitled = isUntitled(FileName);
    entry.text = encodeBufferPatch(cEditHex->patch());
    return entry;
}

bool TfMDIHex::RestoreFromJournal(const JournalEntry &entry)
{
    QString reason;
    const auto patch = decodeBufferPatch(entry.text, &reason);
    if (!patch || !cEditHex->restorePatch(*patch, &reason)) {
        showError(fileErrorText(QStringLiteral("Nie można przywrócić dokumentu"), entry.name, reason));
        return false;
    }
    if (!entry.untitled) {
        FileName = entry.name;
        setFileNameShown(FileName);
    }
    IsModified = true;
    ShowModified();
    UpdateStatus();
    return true;
}

void TfMDIHex::mDelClick()
{
    cEditHex->deleteSelection(QStringLiteral("wymaż selekcję"));
    UpdateStatus();
}

void TfMDIHex::mFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, cEditHex->font(), window(), QStringLiteral("Czcionka"));
    if (ok)
        cEditHex->setFont(font);
}

TfMDIHex::SaveOutcome TfMDIHex::saveThroughDialog(QString *writtenPath)
{
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = 9;
    dialog.initialPath = FileName;
    // The dialog asks before an existing file is replaced.
    dialog.confirmOverwrite = true;
    const auto choice = Prompts::current().saveFile(window(), dialog);
    if (!choice)
        return SaveOutcome::Cancelled;
    if (!SaveFile(choice->path))
        return SaveOutcome::Failed;
    *writtenPath = choice->path;
    return SaveOutcome::Written;
}

