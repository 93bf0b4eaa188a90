/*
 * Shows a HexDocument's bytes in a HexEditor, with a narrow vertical toolbar beside it, as a
 * document window that offers the same menus and toolbars as the text windows. Only undo, redo,
 * cut, copy, paste, delete, select all, the font and the file commands act. The other items are
 * created disabled so the layout matches. UpdateStatus keeps those enable states in step with the
 * editor: it runs after each command, on key and mouse release, on clipboard changes and on
 * activation. Two further paths react to the document: the file shrinking under the editor leads
 * to a reload question, and a running save makes the editor read-only and turns the save commands
 * off.
 */
#include "hex/TfMDIHex.h"

#include "hex/HexEditor.h"
#include "model/FileWatch.h"
#include "model/LongWork.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "program/ProgramValues.h"
#include "program/textfile/TextFile.h"
#include "ui/Actions.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

// The document takes its untitled name from the numbering shared with text windows. The editor is
// then pointed at the document's own buffer, so both see the same bytes and edits land in the
// document.
TfMDIHex::TfMDIHex(ProgramContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context),
      m_document(std::make_unique<HexDocument>(untitledName(context.nextUntitledNumber())))
{
    setObjectName(QStringLiteral("fMDIHex"));
    // Not every icon theme has the octet-stream picture (Adwaita has not).
    setWindowIcon(QIcon::fromTheme(QStringLiteral("application-octet-stream"),
                                   QIcon::fromTheme(QStringLiteral("application-x-executable"))));

    auto *client = new QWidget(this);
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_items.dockMDILeft = new QToolBar(client);
    m_items.dockMDILeft->setObjectName(QStringLiteral("dockMDILeft"));
    m_items.dockMDILeft->setOrientation(Qt::Vertical);
    m_items.dockMDILeft->setMovable(false);
    m_items.dockMDILeft->setFloatable(false);
    m_items.dockMDILeft->setIconSize(QSize(16, 16));
    m_items.dockMDILeft->setFixedWidth(21 + 4);
    m_cEditHex = new HexEditor(client);
    m_cEditHex->showBuffer(m_document->bytes());
    m_cEditHex->setObjectName(QStringLiteral("cEditHex"));
    layout->addWidget(m_items.dockMDILeft);
    layout->addWidget(m_cEditHex, 1);
    setWidget(client);
    resize(620, 355);

    createActions();

    // The untitled name comes from the numbering text windows share.
    showDocument(*m_document);
    // A replaced content puts the cursor and view back at the top. A rebased one only repaints, so
    // the cursor and scroll position stay where they were.
    connect(m_document.get(), &HexDocument::replaced, m_cEditHex, &HexEditor::showFromTheTop);
    connect(m_document.get(), &HexDocument::rebased, m_cEditHex, [this] {
        m_cEditHex->viewport()->update();
    });
    // A big save runs on a worker while the window paints; the bytes stay still meanwhile.
    connect(&m_document->work(), &LongWork::runningChanged, this, [this](bool running) {
        m_cEditHex->setReadOnly(running);
        setSavingEnabled(!running);
        UpdateStatus();
    });
    // Each edit marks the document changed before the status is refreshed.
    connect(m_cEditHex, &HexEditor::changed, this, &TfMDIHex::cEditHexChange);
    connect(m_cEditHex, &HexEditor::bytesMissing, this, &TfMDIHex::fileShortened);
    connect(m_cEditHex, &HexEditor::keyReleased, this, &TfMDIHex::UpdateStatus);
    connect(m_cEditHex, &HexEditor::mouseReleased, this, &TfMDIHex::UpdateStatus);
    // Paste follows the clipboard, also when another program fills it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfMDIHex::UpdateStatus);
    // Only the transition to active refreshes, so the shared status shows this window's values
    // once it is the current one.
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
    m_cEditHex->setFocus();
}

// A widget-scoped shortcut acts only inside a widget the action is added to. The key is therefore
// shown next to the menu text without being taken from the rest of the window.
QAction *TfMDIHex::disabledItem(const QString &text, const QKeySequence &key)
{
    auto *action = new QAction(text, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setEnabled(false);
    return action;
}

// Both the submenu's own action and each of its items are disabled, so the whole entry greys out.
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
    m_items.tClose = createFileActions("tClose");

    auto make = [this](const char *name, const QString &text, const QKeySequence &key,
                       const char *icon) {
        return makeAction(this, {.name = name, .text = text, .hint = text, .shortcut = key, .icon = icon});
    };
    m_items.actUndo = make("actUndo", QStringLiteral("Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z), "edit-undo");
    m_items.actRedo = make("actRedo", QStringLiteral("Ponów"), QKeySequence(), "edit-redo");
    m_items.actCut = make("actCut", QStringLiteral("Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X), "edit-cut");
    m_items.actCopy = make("actCopy", QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C), "edit-copy");
    m_items.actPaste = make("actPaste", QStringLiteral("Wklej"), QKeySequence(Qt::CTRL | Qt::Key_V), "edit-paste");
    m_items.mDel = make("mDel", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete), "edit-delete");
    m_items.mSelectAll = make("mSelectAll", QStringLiteral("Zaznacz wszystko"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), "edit-select-all");
    // Each command is the control's, then the enable states follow.
    const auto command = [this](void (HexEditor::*run)()) {
        return [this, run] {
            (m_cEditHex->*run)();
            UpdateStatus();
        };
    };
    connect(m_items.actUndo, &QAction::triggered, this, command(&HexEditor::undo));
    connect(m_items.actRedo, &QAction::triggered, this, command(&HexEditor::redo));
    connect(m_items.actCut, &QAction::triggered, this, command(&HexEditor::cut));
    connect(m_items.actCopy, &QAction::triggered, this, command(&HexEditor::copy));
    connect(m_items.actPaste, &QAction::triggered, this, command(&HexEditor::paste));
    connect(m_items.mSelectAll, &QAction::triggered, this, command(&HexEditor::selectAll));
    // Delete goes through mDelClick because deleteSelection needs an undo description and so does
    // not fit the wrapper.
    connect(m_items.mDel, &QAction::triggered, this, &TfMDIHex::mDelClick);

    m_items.mEdit = createEditMenu(this, {m_items.actUndo, m_items.actRedo},
                                   {m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel,
                                    m_items.mSelectAll});
    m_items.mEdit->addActions({disabledItem(QStringLiteral("Znajdź..."), QKeySequence(Qt::CTRL | Qt::Key_F)),
                       disabledItem(QStringLiteral("Znajdź poprzedni"), QKeySequence(Qt::Key_F2)),
                       disabledItem(QStringLiteral("Znajdź następny"), QKeySequence(Qt::Key_F3)),
                       disabledItem(QStringLiteral("Znajdź i zastąp..."), QKeySequence(Qt::CTRL | Qt::Key_H))});
    m_items.mEdit->addSeparator();
    m_items.mEdit->addAction(disabledItem(QStringLiteral("Idź do linii...")));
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
    m_containers.contMenu = {m_items.mEdit->menuAction(), view->menuAction(), insert->menuAction(), tools->menuAction()};

    QMenu *saveFormat = disabledMenu(QStringLiteral("Format zapisu"),
                                     {QStringLiteral("Win-1250"), QStringLiteral("ISO 8859-2"),
                                      QStringLiteral("UTF-8")});
    QMenu *exportMenu = disabledMenu(QStringLiteral("Eksportuj"),
                                     {QStringLiteral("HTML..."), QStringLiteral("RTF..."),
                                      QStringLiteral("TeX...")});
    // A fresh separator each time, since one QAction listed twice in a widget appears there only
    // once.
    auto separator = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    m_containers.contFile = {mSave,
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

    m_items.mWindow = WindowCommands::createWindowMenu(this, this);
    m_containers.contWindow = {m_items.mWindow->menuAction()};
    m_containers.contTBFile = {tSave, separator(), m_items.actUndo, m_items.actRedo, separator(), m_items.actCut, m_items.actCopy, m_items.actPaste};
    m_containers.contTBFormat = {disabledItem(QStringLiteral("Tryb HEX"))};
    m_containers.contTBAdvFor = {disabledItem(QStringLiteral("Tryb HEX"))};
    m_items.mFont = makeAction(this, {.name = "mFont", .text = QStringLiteral("Czcionka..."),
                              .hint = QStringLiteral("Czcionka"), .icon = "preferences-desktop-font"});
    connect(m_items.mFont, &QAction::triggered, this, &TfMDIHex::mFontClick);
    m_containers.contOpt = {m_items.mFont, disabledItem(QStringLiteral("Ustawienia..."))};

    m_items.dockMDILeft->addAction(m_items.tClose);

    m_items.cPOPMenu = new QMenu(this);
    m_items.cPOPMenu->setObjectName(QStringLiteral("cPOPMenu"));
    m_items.cPOPMenu->addActions({m_items.actUndo, m_items.actRedo});
    m_items.cPOPMenu->addSeparator();
    m_items.cPOPMenu->addActions({m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel});
    // The menu is shown by hand so the enable states can be refreshed just before it opens, for
    // instance when the clipboard has changed since the last update.
    m_cEditHex->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_cEditHex, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateStatus();
        m_items.cPOPMenu->popup(m_cEditHex->mapToGlobal(pos));
    });
}

// The actions whose keys this window answers to, including the file actions from the base class.
QList<QAction *> TfMDIHex::shortcutActions() const
{
    return QList<QAction *>{mSave, mSaveAs, mClose, m_items.actUndo, m_items.actRedo, m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel,
                            m_items.mSelectAll, m_items.mFont};
}

// On failure the document's error text is shown and false returned; on success the enable states
// are refreshed for the new content.
bool TfMDIHex::OpenFile(const QString &fileName)
{
    QString error;
    if (!m_document->open(fileName, &error)) {
        showError(error);
        return false;
    }
    UpdateStatus();
    return true;
}

// Reached from bytesMissing, which the editor sends once per content shown. Any answer other than
// Yes keeps the current bytes and tells the watch the change was seen.
void TfMDIHex::fileShortened()
{
    // What can still be read stays shown; a save would find the bytes
    // missing and refuse. The file as it is now is one answer away.
    const QString question = QStringLiteral("Plik \"") + QDir::toNativeSeparators(fileName())
                             + QStringLiteral("\" został zmieniony przez inny program. Wczytać go ponownie")
                             + (isModified() ? QStringLiteral(" i utracić zmiany w programie?")
                                             : QStringLiteral("?"));
    if (Prompts::current().confirm(window(), question) != TfConfBox::Yes) {
        // Answered: the watch on the file does not ask the same again.
        m_document->watch().acknowledge();
        return;
    }
    reloadFromDisk();
}

// Reopens the same path. The status is refreshed whether or not the open worked, and the result
// tells the caller which it was.
bool TfMDIHex::reloadFromDisk()
{
    QString error;
    const bool opened = m_document->open(fileName(), &error);
    if (!opened)
        showError(error);
    UpdateStatus();
    return opened;
}

void TfMDIHex::setSavingEnabled(bool enabled)
{
    for (QAction *save : {mSave, tSave, mSaveAs})
        save->setEnabled(enabled);
}

// Reads the five edit states from the editor, then lets listeners pull the new status().
void TfMDIHex::UpdateStatus()
{
    m_items.actUndo->setEnabled(m_cEditHex->canUndo());
    m_items.actRedo->setEnabled(m_cEditHex->canRedo());
    m_items.actCut->setEnabled(m_cEditHex->canCut());
    m_items.actCopy->setEnabled(m_cEditHex->canCopy());
    m_items.actPaste->setEnabled(m_cEditHex->canPaste());
    emit statusChanged();
}

// The offset is trimmed because a blank-padded format pads it with leading blanks to the column
// width; the third field is always empty here.
DocumentWindow::Status TfMDIHex::status() const
{
    return Status{m_cEditHex->offsetText(m_cEditHex->cursorOffset()).trimmed(),
                  m_cEditHex->insertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"),
                  QString()};
}

void TfMDIHex::cEditHexChange()
{
    m_document->edited();
    UpdateStatus();
}

void TfMDIHex::restored()
{
    UpdateStatus();
}

// Nothing is deleted when no bytes are selected, but the status is refreshed either way.
void TfMDIHex::mDelClick()
{
    m_cEditHex->deleteSelection(QStringLiteral("wymaż selekcję"));
    UpdateStatus();
}

// A cancelled dialog leaves the editor's font as it was.
void TfMDIHex::mFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_cEditHex->font(), window(), QStringLiteral("Czcionka"));
    if (ok)
        m_cEditHex->setFont(font);
}

// Cancelled when no path was chosen and Failed when SaveFile returns false. writtenPath is written
// only on success and must then point to a string.
TfMDIHex::SaveOutcome TfMDIHex::saveThroughDialog(QString *writtenPath)
{
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = 9;
    dialog.initialPath = fileName();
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

