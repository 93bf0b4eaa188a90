/*
 * A document window that joins a text document and its editor control. The constructor lays out a
 * left toolbar beside the editor and builds every action and menu. It then loads editor options
 * and per-document settings and attaches highlighting, after which signals keep the actions in
 * step. The save-format actions write the program-wide settings, while the document can hold its
 * own save mode and BOM. Opening runs open, then startedLoading, then the document's loaded
 * signal, which hands its result back through m_loadResult. Saving is switched off while the
 * document cannot save, and readyToSave checks the characters before a write.
 */
#include "document/TfMDI.h"

#include "document/BracketHighlight.h"
#include "document/DocumentHighlighting.h"
#include "document/EditingAids.h"
#include "document/EditorOptions.h"
#include "document/EditorOptionsApply.h"
#include "document/EditorOptionsDialog.h"
#include "highlight/Highlighter.h"
#include "platform/editor/Editor.h"
#include "program/AppPaths.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "program/textfile/SaveExt.h"
#include "program/textfile/TextFile.h"
#include "program/textfile/UnsavableCharacter.h"
#include "export/ExportMenu.h"
#include "html/HtmlMenu.h"
#include "preview/PreviewMenu.h"
#include "print/DocumentPrinting.h"
#include "search/DocumentSearch.h"
#include "tools/ToolsMenu.h"
#include "ui/Actions.h"
#include "ui/Prompts.h"
#include "ui/TfConfBox.h"
#include "ui/TfOptions.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

namespace {
// Description and pattern alternate, separated by "|".
const QString CompressedFilter = QStringLiteral("KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*");
} // namespace

TfMDI::TfMDI(ProgramContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context),
      m_document(std::make_unique<TextDocument>(untitledName(context.nextUntitledNumber()),
                                                context.settings))
{
    setObjectName(QStringLiteral("fMDI"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("text-x-generic")));

    auto *client = new QWidget(this);
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    m_items.dockLeft = new QToolBar(client);
    m_items.dockLeft->setObjectName(QStringLiteral("dockLeft"));
    m_items.dockLeft->setOrientation(Qt::Vertical);
    m_items.dockLeft->setIconSize(QSize(16, 16));
    // The editor control is moved into the client widget so the layout can put it to the right of
    // the dock bar.
    cEdit()->setParent(client);
    layout->addWidget(m_items.dockLeft);
    layout->addWidget(cEdit(), 1);
    setWidget(client);
    resize(491, 355);

    createActions();

    showDocument(*m_document);
    // The editor options and the per-document settings.
    setUpDocumentEditor(*cEdit(), EditorOptions::load(AppPaths::editorOptionsFile()));
    m_items.actWordWrap->setChecked(cEdit()->wrapMode() != QsciScintilla::WrapNone);
    releaseWindowKeys();
    // This comes after the options file, so the saved per-document keys override its values. It
    // also sets multiHigh, which setUp reads two lines below.
    ReadEditorSettings();
    m_highlighting = new DocumentHighlighting(cEdit(), m_context.highlighters(), m_context.settings, this);
    m_highlighting->setUp(m_context.settings.multiHigh);
    connect(m_highlighting, &DocumentHighlighting::choiceChanged, this, &TfMDI::SyncSaveFilter);
    m_items.mView->addMenu(m_highlighting->menu());
    // The tools bar: "Seria zamian", "Podgląd HTML", a separator, then the highlighters.
    auto *toolsSeparator = new QAction(this);
    toolsSeparator->setSeparator(true);
    // This needs the search items and TBXItem5, so it can only follow createActions.
    m_containers.contTBAdvFor = QList<QAction *>{m_items.search.tMultiReplace, m_items.TBXItem5, toolsSeparator}
                   + m_highlighting->toolbarActions();
    // The bracket highlighter is parented to m_highlighting, so it is deleted with it.
    new BracketHighlight(cEdit(), *m_highlighting, m_context.settings, m_highlighting);
    EditingAids::attach(cEdit(), m_context.settings);
    showSaveFormat();

    connect(cEdit(), &Editor::changed, this, &TfMDI::changeHandling);
    connect(cEdit(), &Editor::statusChanged, this, &TfMDI::UpdateStatus);
    connect(m_document.get(), &TextDocument::canSaveChanged, this, &TfMDI::setSavingEnabled);
    connect(m_document.get(), &TextDocument::loaded, this, &TfMDI::loaded);
    // The save format is program-wide: another window may have changed it.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (now & Qt::WindowActive)
                    UpdateStatus();
            });
}

// The document goes first; the control it made stays with the window's
// widgets, which delete it.
TfMDI::~TfMDI() = default;

QString TfMDI::placementPath() const
{
    // Every window of this class returns the same fixed prefix.
    return QStringLiteral("fMDI\\");
}

void TfMDI::createActions()
{
    m_items.TBXItem2 = createFileActions("TBXItem2");
    // mOptions has to exist before createViewActions, which copies its font to make it bold.
    m_items.mOptions = makeAction(this, {.name = "mOptions", .text = QStringLiteral("Ustawienia..."),
                                 .hint = QStringLiteral("Ustawienia programu"),
                                 .icon = "preferences-system"});
    connect(m_items.mOptions, &QAction::triggered, this, &TfMDI::mOptionsClick);

    m_items.mSaveComp = makeAction(this, {.name = "mSaveComp",
                                  .text = QStringLiteral("Zapisz plik skompresowany..."),
                                  .hint = QStringLiteral("Zapisz kopię dokumentu w formacie KVZ"),
                                  .icon = "package-x-generic"});
    connect(m_items.mSaveComp, &QAction::triggered, this, &TfMDI::mSaveCompClick);
    createSaveFormatActions();

    createEditActions();
    createViewActions();
    const HtmlItems html = createHtmlItems(*m_document, m_context, this);
    m_items.mInsert = html.mInsert;
    m_containers.contTBFormat = html.toolbar;
    m_items.mTools = createToolsMenu(*m_document, this);
    m_items.mTools->addSeparator();
    m_items.mTools->addMenu(html.mToolHTML);
    const PreviewItems preview = createPreviewItems(*m_document, m_context.settings, this);
    m_items.mTools->addAction(preview.mViewHTML);
    m_items.TBXItem5 = preview.TBXItem5;
    m_items.mWindow = WindowCommands::createWindowMenu(this, this);
    // findChild gives nullptr for any name the window menu does not hold.
    m_items.mWinHor = m_items.mWindow->findChild<QAction *>(QStringLiteral("mWinHor"));
    m_items.mWinVer = m_items.mWindow->findChild<QAction *>(QStringLiteral("mWinVer"));
    m_items.mWinCasc = m_items.mWindow->findChild<QAction *>(QStringLiteral("mWinCasc"));
    m_items.mWinMin = m_items.mWindow->findChild<QAction *>(QStringLiteral("mWinMin"));

    m_items.mExport = createExportMenu(
        *m_document, [this]() -> const TokenSource * { return m_highlighting ? m_highlighting->shown() : nullptr; },
        this);
    m_printing = new DocumentPrinting(
        *m_document,
        {.highlighter = [this]() -> const TokenSource * {
             return m_highlighting ? m_highlighting->shown() : nullptr;
         },
         .font = [this] { return editorFont(*cEdit()); },
         .title = [this] { return fileName(); }},
        m_context.values, this);
    // mSaveFormat must already exist here, which is why createSaveFormatActions runs above.
    m_containers.contFile = {mSave, mSaveAs, m_items.mSaveComp, m_items.mSaveFormat->menuAction(), m_items.mExport->menuAction(),
                m_printing->mPageSetup, m_printing->mPrintSetup, m_printing->mPrintPreview, m_printing->mPrint,
                mClose};
    m_containers.contMenu = {m_items.mEdit->menuAction(), m_items.mView->menuAction(), m_items.mInsert->menuAction(),
                m_items.mTools->menuAction()};
    m_containers.contWindow = {m_items.mWindow->menuAction()};
    m_containers.contTBFile = {tSave, m_printing->tPrint, m_printing->tPrintPreview, m_items.actUndo, m_items.actRedo, m_items.actCut, m_items.actCopy, m_items.actPaste};
    m_containers.contOpt = {m_items.mFont, m_items.mOptions, m_items.mEditOpt, m_items.mOptSave};
    m_items.dockLeft->addAction(m_items.TBXItem2);
    m_items.dockLeft->addSeparator();
    m_items.dockLeft->addActions({m_items.actLineNum, m_items.actShowGutter, m_items.actShowNonPrint});
    m_items.dockLeft->addSeparator();
    m_items.dockLeft->addActions({m_items.actSaveWin, m_items.actSaveISO});
    m_items.dockLeft->addSeparator();
    m_items.dockLeft->addActions({m_items.actSaveUTF, m_items.actBOMState});
    m_items.dockLeft->addSeparator();
    m_items.dockLeft->addAction(m_items.actSaveUnix);
}

void TfMDI::createSaveFormatActions()
{
    auto make = [this](const char *name, const QString &menuText, const QString &barText,
                       const QString &hint) {
        return makeAction(this, {.name = name, .text = menuText, .hint = hint,
                                 .checkable = true, .barText = barText});
    };
    m_items.actSaveWin = make("actSaveWin", QStringLiteral("Win-1250"), QStringLiteral("Win"),
                      QStringLiteral("Kodowanie Win-1250"));
    m_items.actSaveISO = make("actSaveISO", QStringLiteral("ISO 8859-2"), QStringLiteral("ISO"),
                      QStringLiteral("Kodowanie ISO 8859-2"));
    m_items.actSaveUTF = make("actSaveUTF", QStringLiteral("UTF-8"), QStringLiteral("UTF-8"),
                      QStringLiteral("Kodowanie UTF-8"));
    m_items.actBOMState = make("actBOMState", QStringLiteral("Zapis z BOM"), QStringLiteral("BOM"),
                       QStringLiteral("Zapis z BOM"));
    m_items.actSaveUnix = make("actSaveUnix", QStringLiteral("Końce linii jak w UNIX-ie"),
                       QStringLiteral("Unix"), QStringLiteral("Końce linii UNIX"));

    // Only the three encodings are exclusive; BOM and Unix line ends are separate toggles.
    auto *modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (QAction *a : {m_items.actSaveWin, m_items.actSaveISO, m_items.actSaveUTF})
        modes->addAction(a);
    // triggered is emitted only when the user activates an action, so the setChecked calls in
    // showSaveFormat never rewrite saveMode. An action outside the group's cases would fall back
    // to Windows-1250.
    connect(modes, &QActionGroup::triggered, this, [this](QAction *checked) {
        m_context.settings.saveMode = checked == m_items.actSaveISO   ? SaveModeIso88592
                                      : checked == m_items.actSaveUTF ? SaveModeUtf8
                                                              : SaveModeWindows1250;
        m_document->setOwnSaveMode(std::nullopt); // the user's choice holds again
    });
    // toggled is also emitted by setChecked, so showSaveFormat and showNewText write the
    // document's BOM value back to it.
    connect(m_items.actBOMState, &QAction::toggled, this, [this](bool on) { m_document->setWithBom(on); });
    connect(m_items.actSaveUnix, &QAction::toggled, this,
            [this](bool on) { m_context.settings.unixLineEnds = on; });

    m_items.mSaveFormat = new QMenu(QStringLiteral("Format zapisu"), this);
    m_items.mSaveFormat->setObjectName(QStringLiteral("mSaveFormat"));
    m_items.mSaveFormat->addActions({m_items.actSaveWin, m_items.actSaveISO});
    m_items.mSaveFormat->addSeparator();
    m_items.mSaveFormat->addActions({m_items.actSaveUTF, m_items.actBOMState});
    m_items.mSaveFormat->addSeparator();
    m_items.mSaveFormat->addAction(m_items.actSaveUnix);
}

void TfMDI::createEditActions()
{
    auto make = [this](const char *name, const QString &text, const QKeySequence &key,
                       const char *icon, void (TfMDI::*handler)()) {
        QAction *a = makeAction(this, {.name = name, .text = text, .hint = text,
                                       .shortcut = key, .icon = icon});
        // mSelectAll passes no handler and is connected separately to the editor's selectAll.
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    m_items.actUndo = make("actUndo", QStringLiteral("Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   "edit-undo", &TfMDI::actUndoExecute);
    m_items.actRedo = make("actRedo", QStringLiteral("Ponów"), QKeySequence(), "edit-redo",
                   &TfMDI::actRedoExecute);
    m_items.actCut = make("actCut", QStringLiteral("Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X),
                  "edit-cut", &TfMDI::actCutExecute);
    m_items.actCopy = make("actCopy", QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   "edit-copy", &TfMDI::actCopyExecute);
    m_items.actPaste = make("actPaste", QStringLiteral("Wklej"), QKeySequence(Qt::CTRL | Qt::Key_V),
                    "edit-paste", &TfMDI::actPasteExecute);
    m_items.mDel = make("mDel", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                "edit-delete", &TfMDI::mDelClick);
    m_items.mSelectAll = make("mSelectAll", QStringLiteral("Zaznacz wszystko"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), "edit-select-all", nullptr);
    connect(m_items.mSelectAll, &QAction::triggered, cEdit(), [this] { cEdit()->selectAll(true); });
    // Both stay off until changeHandling reports an undo or redo step.
    m_items.actUndo->setEnabled(false);
    m_items.actRedo->setEnabled(false);

    // The search items do not exist yet, so their null entries are skipped here; the constructor
    // calls this again once they do.
    releaseWindowKeys();

    m_items.mEdit = createEditMenu(this, {m_items.actUndo, m_items.actRedo},
                                   {m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel,
                                    m_items.mSelectAll});
    m_items.search = createSearchItems(*m_document, m_context, this);
    m_items.mEdit->addActions(m_items.search.menuItems());

    m_items.cPOPMenu = new QMenu(this);
    m_items.cPOPMenu->setObjectName(QStringLiteral("cPOPMenu"));
    m_items.cPOPMenu->addActions({m_items.actCut, m_items.actCopy, m_items.actPaste});
    cEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cEdit(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The enabled states are refreshed first, so the menu matches the current selection and
        // clipboard.
        UpdateStatus();
        m_items.cPOPMenu->popup(cEdit()->mapToGlobal(pos));
    });
    // Paste follows the clipboard, also when another program fills it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfMDI::UpdateStatus);
}

void TfMDI::releaseWindowKeys()
{
    if (!m_items.actUndo)
        return; // the commands do not exist yet; they call this when they do
    // These keys belong to the window's commands, as their menu says, not to
    // the editor's own key map.
    for (const QAction *action : {m_items.actUndo, m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel, m_items.mSelectAll, m_items.search.mFind,
                                  m_items.search.mFindPrev, m_items.search.mFindNext, m_items.search.mReplace}) {
        if (!action)
            continue;
        // Only the first key of each shortcut is released.
        const int code = action->shortcut()[0].toCombined();
        // Example: when Ctrl+Z is the undo command's primary key it is cleared with setKey(0);
        // when it is only the alternate key, the alternate is cleared instead.
        if (QsciCommand *command = cEdit()->standardCommands()->boundTo(code)) {
            if (command->key() == code)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

void TfMDI::createViewActions()
{
    auto toggle = [this](const char *name, const QString &text, const char *icon) {
        return makeAction(this, {.name = name, .text = text, .hint = text, .icon = icon,
                                 .checkable = true});
    };
    m_items.actLineNum = toggle("actLineNum", QStringLiteral("Numerowanie wierszy"), "view-list-ordered");
    m_items.actShowGutter = toggle("actShowGutter", QStringLiteral("Pokaż margines"), "sidebar-show");
    m_items.actShowNonPrint = toggle("actShowNonPrint", QStringLiteral("Pokaż znaki niedrukowalne"),
                             "view-reveal");
    m_items.actWordWrap = toggle("actWordWrap", QStringLiteral("Zawijanie wierszy"), "format-justify-fill");
    // Word wrap changes the editor directly and is not written to the settings, unlike the three
    // toggles below.
    connect(m_items.actWordWrap, &QAction::triggered, this, [this](bool on) {
        setWordWrap(on);
        FocusEditor();
    });
    connect(m_items.actLineNum, &QAction::triggered, this, [this] {
        // The new state comes from the editor, not from the action's check mark; UpdateStatus then
        // sets the mark to match.
        setLineNumbersShown(*cEdit(), !lineNumbersShown(*cEdit()));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    connect(m_items.actShowGutter, &QAction::triggered, this, [this] {
        setGutterVisible(*cEdit(), !gutterVisible(*cEdit()));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    connect(m_items.actShowNonPrint, &QAction::triggered, this, [this] {
        setEditorOption(*cEdit(), EditorOptions::eoShowSpecialChars,
                        !editorOption(*cEdit(), EditorOptions::eoShowSpecialChars));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    m_items.mView = new QMenu(QStringLiteral("&Widok"), this);
    m_items.mView->setObjectName(QStringLiteral("mView"));
    m_items.mView->addActions({m_items.actLineNum, m_items.actShowNonPrint, m_items.actWordWrap});

    auto command = [this](const char *name, const QString &text, const char *icon,
                          void (TfMDI::*handler)()) {
        QAction *a = makeAction(this, {.name = name, .text = text,
                                       .hint = QString(text).remove(QStringLiteral("...")),
                                       .icon = icon});
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    m_items.mFont = command("mFont", QStringLiteral("Czcionka..."), "preferences-desktop-font",
                    &TfMDI::mFontClick);
    m_items.mEditOpt = command("mEditOpt", QStringLiteral("Ustawienia Edytora..."), "document-properties",
                       &TfMDI::mEditOptClick);
    m_items.mOptSave = command("mOptSave", QStringLiteral("Zapisz opcje edytora"), "document-save",
                       &TfMDI::mOptSaveClick);
    QFont bold = m_items.mOptions->font();
    bold.setBold(true);
    m_items.mOptions->setFont(bold); // the group's default item
}

void TfMDI::SyncSaveFilter()
{
    const Highlighter &choice = m_highlighting->choice();
    // The general highlighter gets the fixed index 10; any other gets its position in the open
    // filter. saveThroughDialog preselects this file type.
    m_saveFileType = choice.componentName() == QLatin1String("hlGen")
                       ? 10
                       : m_context.highlighters().filterIndexOf(choice);
}

void TfMDI::FocusEditor()
{
    if (cEdit()->isVisible() && cEdit()->isEnabled())
        cEdit()->setFocus();
}

void TfMDI::ReadEditorSettings()
{
    // Without a settings file the option set's own values stay.
    const std::optional<DocumentKeys> keys = m_context.store.readDocumentKeys();
    // The keys are all applied together or not at all.
    if (!keys)
        return;
    setLineNumbersShown(*cEdit(), keys->lineNumbers);
    setGutterVisible(*cEdit(), keys->gutterVisible);
    cEdit()->setInsertMode(keys->insertMode);
    setEditorOption(*cEdit(), EditorOptions::eoAutoIndent, keys->autoIndent);
    setEditorOption(*cEdit(), EditorOptions::eoDragDropEditing, keys->dragDropEditing);
    setEditorOption(*cEdit(), EditorOptions::eoShowSpecialChars, keys->showSpecialChars);
    m_context.settings.multiHigh = keys->multiHigh;
}

void TfMDI::WriteEditorSettings()
{
    DocumentKeys keys;
    keys.lineNumbers = lineNumbersShown(*cEdit());
    keys.gutterVisible = gutterVisible(*cEdit());
    keys.insertMode = cEdit()->insertMode();
    keys.autoIndent = editorOption(*cEdit(), EditorOptions::eoAutoIndent);
    keys.dragDropEditing = editorOption(*cEdit(), EditorOptions::eoDragDropEditing);
    keys.showSpecialChars = editorOption(*cEdit(), EditorOptions::eoShowSpecialChars);
    keys.multiHigh = m_context.settings.multiHigh;
    QString error;
    if (!m_context.store.writeDocumentKeys(keys, &error))
        showError(fileErrorText(QStringLiteral("Nie można zapisać pliku"), m_context.store.path(),
                                error));
}

void TfMDI::mFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editorFont(*cEdit()), window(),
                                            QStringLiteral("Czcionka"));
    // A cancelled dialog leaves the font as it was. The font is not written to the settings here.
    if (ok)
        setEditorFont(*cEdit(), font);
}

void TfMDI::mEditOptClick()
{
    EditorOptions options = editorOptionsOf(*cEdit());
    // The settings are written even when the dialog is cancelled.
    if (TfEditorOptions::edit(options, window())) {
        applyEditorOptions(*cEdit(), options);
        releaseWindowKeys();
    }
    UpdateStatus();
    WriteEditorSettings();
}

void TfMDI::mOptSaveClick()
{
    QString error;
    // This writes the file the constructor reads the editor options from.
    if (!editorOptionsOf(*cEdit()).save(AppPaths::editorOptionsFile(), &error))
        showError(error);
}

QList<QAction *> TfMDI::shortcutActions() const
{
    return m_containers.contFile + m_containers.contOpt
           + QList<QAction *>{m_items.actUndo, m_items.actRedo, m_items.actCut, m_items.actCopy, m_items.actPaste, m_items.mDel, m_items.mSelectAll}
           + m_items.search.menuItems();
}

void TfMDI::changeHandling()
{
    // A read-only editor disables both, whatever history it has.
    m_items.actUndo->setEnabled(!cEdit()->isReadOnly() && cEdit()->isUndoAvailable());
    m_items.actRedo->setEnabled(!cEdit()->isReadOnly() && cEdit()->isRedoAvailable());
}

void TfMDI::actUndoExecute()
{
    cEdit()->undo();
    changeHandling();
}

void TfMDI::actRedoExecute()
{
    cEdit()->redo();
    changeHandling();
}

void TfMDI::actCutExecute()
{
    cEdit()->cut();
    // The document is marked modified after the editor's own change.
    m_document->setModified(true);
}

void TfMDI::actCopyExecute()
{
    cEdit()->copy();
    UpdateStatus();
}

void TfMDI::actPasteExecute()
{
    cEdit()->paste();
    m_document->setModified(true);
}

void TfMDI::mDelClick()
{
    if (cEdit()->anythingSelected())
        cEdit()->removeSelectedText();
    m_document->setModified(true);
}

void TfMDI::UpdateStatus()
{
    const bool selected = cEdit()->anythingSelected();
    m_items.actCut->setEnabled(selected);
    m_items.actCopy->setEnabled(selected);
    m_items.mDel->setEnabled(selected);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    // Paste needs a writable editor and text on the clipboard.
    m_items.actPaste->setEnabled(!cEdit()->isReadOnly() && clipboard && clipboard->hasText());
    m_items.actLineNum->setChecked(lineNumbersShown(*cEdit()));
    m_items.actShowGutter->setChecked(gutterVisible(*cEdit()));
    m_items.actShowNonPrint->setChecked(editorOption(*cEdit(), EditorOptions::eoShowSpecialChars));
    // This runs on every status refresh, so the save-format check marks follow settings that
    // another window may have changed.
    showSaveFormat();
    emit statusChanged();
}

DocumentWindow::Status TfMDI::status() const
{
    const QPoint caret = cEdit()->caretXY();
    static const char *const modeNames[] = {"Normal", "Line", "Column"};
    return Status{
        QString::asprintf("%6d:%3d", caret.y(), caret.x()),
        cEdit()->insertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"),
        QString::fromLatin1(modeNames[static_cast<int>(cEdit()->selectionMode())]),
    };
}

std::optional<DocumentWindow::EditModes> TfMDI::editModes() const
{
    static const SelectionMode modes[] = {SelectionMode::Normal, SelectionMode::Line,
                                          SelectionMode::Column};
    return EditModes{modes[static_cast<int>(cEdit()->selectionMode())], cEdit()->insertMode()};
}

void TfMDI::setSelectionMode(SelectionMode mode)
{
    // Any mode besides Line and Column becomes Normal.
    cEdit()->setSelectionMode(mode == SelectionMode::Line     ? Editor::SelectionMode::Line
                            : mode == SelectionMode::Column ? Editor::SelectionMode::Column
                                                            : Editor::SelectionMode::Normal);
}

void TfMDI::setInsertMode(bool insert)
{
    cEdit()->setInsertMode(insert);
}

bool TfMDI::readyToSave()
{
    // The mode is the document's own one when it has one, otherwise the program's.
    const SaveMode mode = m_document->saveMode();
    const auto unsavable = firstUnsavableCharacter(m_document->text().textView(), mode);
    if (!unsavable)
        return true;
    const QString question =
        QStringLiteral("Dokument zawiera znaki, których nie można zapisać w kodowaniu %1 "
                       "(pierwszy: \"%2\" w wierszu %3). Zapisać jako UTF-8?")
            .arg(saveModeName(mode), unsavable->character)
            .arg(unsavable->line);
    // Any answer besides Yes and No cancels the save.
    switch (Prompts::current().confirm(this, question)) {
    case TfConfBox::Yes:
        // This document keeps to UTF-8 from now on; the others keep the program's mode.
        m_document->setOwnSaveMode(SaveModeUtf8);
        showSaveFormat();
        return true;
    case TfConfBox::No:
        return true; // as chosen: those characters become '?'
    default:
        return false;
    }
}

void TfMDI::showSaveFormat()
{
    const Settings &settings = m_context.settings;
    m_items.actSaveUnix->setChecked(settings.unixLineEnds);
    // A hand-edited mode outside 1..3 checks none of the three.
    QActionGroup *modes = m_items.actSaveWin->actionGroup();
    // Checking through setChecked does not emit triggered, so these lines change no setting.
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // A document with its own mode shows that mode, while other windows show the program's.
    const SaveMode mode = m_document->saveMode();
    m_items.actSaveWin->setChecked(mode == 1);
    m_items.actSaveISO->setChecked(mode == 2);
    m_items.actSaveUTF->setChecked(mode == 3);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    m_items.actBOMState->setChecked(m_document->format().withBom);
}

bool TfMDI::OpenFile(const QString &fileName)
{
    // Wrapping measures every line: it waits until the whole text is in.
    setWordWrap(false);
    // Whether to load plain text is decided by the file's extension before the load starts.
    m_document->setLoadPlainText(m_highlighting->showsPlainText(fileExtension(fileName)));
    QString error;
    return startedLoading(m_document->open(fileName, &error), error);
}

bool TfMDI::OpenCompressed(const QString &fileName)
{
    setWordWrap(false);
    QString error;
    return startedLoading(m_document->openCompressed(fileName, &error), error);
}

bool TfMDI::startedLoading(bool started, const QString &error)
{
    if (!started) {
        // Wrapping was switched off before the attempt, so it is restored from the editor's
        // current text.
        applyWrapPolicy();
        showError(error);
        return false;
    }
    // A small file is in already; a big one goes on loading.
    const bool result = m_loadResult.value_or(true);
    m_loadResult.reset();
    if (m_document->isLoading())
        m_items.actWordWrap->setEnabled(false);
    return result;
}

void TfMDI::loaded(bool ok, const QString &error)
{
    // startedLoading reads this back when the signal comes during open.
    m_loadResult = ok;
    m_items.actWordWrap->setEnabled(true);
    applyWrapPolicy();
    if (!ok) {
        m_placeToKeep.reset();
        // A failure with an empty error text shows nothing.
        if (!error.isEmpty())
            showError(error);
        return;
    }
    showNewText();
    if (m_placeToKeep) {
        cEdit()->setCaretXY(QPoint(1, std::min(m_placeToKeep->caretLine, cEdit()->lineCount())));
        cEdit()->setFirstVisibleLine(m_placeToKeep->firstVisibleLine);
        m_placeToKeep.reset();
    }
    // applyWrapPolicy has just cleared the check for a text over the limit, so only such a text
    // gets the hint.
    if (!m_items.actWordWrap->isChecked() && cEdit()->textLengthUtf8() > kWrapLimit)
        emit hint(QStringLiteral("Duży plik: wiersze nie są zawijane (Widok → Zawijanie wierszy)"));
}

bool TfMDI::OpenFileAt(const QString &fileName, int caretLine, int firstVisibleLine)
{
    // The place is stored before opening because loaded may already run inside OpenFile.
    m_placeToKeep = Place{caretLine, firstVisibleLine};
    if (OpenFile(fileName))
        return true;
    // A load that never started leaves no place behind for a later load.
    m_placeToKeep.reset();
    return false;
}

bool TfMDI::reloadFromDisk()
{
    // A copy: OpenFileAt is handed the name the load is about to replace.
    const QString name = fileName();
    return OpenFileAt(name, cEdit()->caretY(), cEdit()->firstVisibleLine());
}

void TfMDI::showNewText()
{
    m_items.actBOMState->setChecked(m_document->format().withBom);
    // An untitled document keeps its current highlighter.
    if (!m_document->isUntitled())
        m_highlighting->chooseForExtension(m_document->extension());
    UpdateStatus();
}

void TfMDI::restored()
{
    // This brings a restored window to the same state as one that has just loaded.
    applyWrapPolicy();
    showNewText();
}

void TfMDI::setSavingEnabled(bool enabled)
{
    // A half-loaded text must never be written, nor one written twice at once.
    for (QAction *save : {mSave, tSave, mSaveAs, m_items.mSaveComp})
        save->setEnabled(enabled);
}

void TfMDI::applyWrapPolicy()
{
    // Wrapping a big text would keep the program busy for minutes; it opens
    // unwrapped and the user may wrap it on demand.
    setWordWrap(cEdit()->textLengthUtf8() <= kWrapLimit);
}

void TfMDI::setWordWrap(bool on)
{
    cEdit()->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    // The check mark is kept in step with the mode that was actually set.
    m_items.actWordWrap->setChecked(on);
}

void TfMDI::mSaveCompClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = CompressedFilter;
    dialog.fileType = 2;
    dialog.defaultSuffix = QStringLiteral("kvz");
    dialog.confirmOverwrite = true;
    const auto choice = Prompts::current().saveFile(window(), dialog);
    if (!choice)
        return;
    QString error;
    // A copy the user stopped is no error: no file was left behind.
    if (!m_document->writeCompressed(choice->path, &error) && !error.isEmpty())
        showError(error);
}

TfMDI::SaveOutcome TfMDI::saveThroughDialog(QString *writtenPath)
{
    // No overwrite question from the dialog: the program asks after forcing the extension.
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = m_saveFileType;
    dialog.initialPath = fileName();
    const auto choice = Prompts::current().saveFile(window(), dialog);
    if (!choice)
        return SaveOutcome::Cancelled;
    // The file type picked in the dialog updates the remembered extension choice, and apply then
    // forces that extension onto the path.
    m_saveExt = SaveExt::forFileType(choice->fileType, m_saveExt);
    const QString path = SaveExt::apply(choice->path, m_saveExt);
    // The overwrite check uses the path after its extension was forced, which may differ from the
    // one chosen in the dialog.
    if (QFileInfo::exists(path)) {
        const int answer = Prompts::current().confirm(
            window(), QStringLiteral("Plik \"") + QDir::toNativeSeparators(path)
                        + QStringLiteral("\" istnieje!!! Nadpisać?"));
        if (answer != TfConfBox::Yes)
            return SaveOutcome::Cancelled;
    }
    // writtenPath is set only when the file was written.
    if (!SaveFile(path))
        return SaveOutcome::Failed;
    *writtenPath = path;
    return SaveOutcome::Written;
}

void TfMDI::mOptionsClick()
{
    // The highlighting takes the new multiHigh only when the dialog was accepted; status and
    // settings are refreshed in either case.
    if (TfOptions::run(m_context, this))
        m_highlighting->setMultiHigh(m_context.settings.multiHigh);
    UpdateStatus();
    WriteEditorSettings();
}

TfMDI::CloseAnswer TfMDI::askToClose()
{
    // Half a text cannot be saved, and the file itself is untouched: closing
    // stops the load, and what was typed into the half goes with it.
    if (m_document->isLoading()) {
        m_document->cancelWork();
        return CloseAnswer::Accepted;
    }
    // A document that is not loading gets the base window's close question.
    return DocumentWindow::askToClose();
}
