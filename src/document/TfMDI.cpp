#include "document/TfMDI.h"

#include "document/BracketHighlight.h"
#include "document/DocumentLoading.h"
#include "document/DocumentHighlighting.h"
#include "document/EditingAids.h"
#include "document/EditorOptions.h"
#include "document/EditorOptionsApply.h"
#include "document/EditorOptionsDialog.h"
#include "highlight/Highlighter.h"
#include "highlight/ScintillaLexer.h"
#include "platform/editor/Editor.h"
#include "platform/memory/MemoryLimit.h"
#include "program/AppPaths.h"
#include "program/HighlighterSet.h"
#include "program/ProgramContext.h"
#include "program/textfile/SaveExt.h"
#include "program/textfile/TextReader.h"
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
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

namespace {
const QString CompressedFilter = QStringLiteral("KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*");
} // namespace

TfMDI::TfMDI(ProgramContext &context, QWidget *parent)
    : DocumentWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("fMDI"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("text-x-generic")));

    auto *client = new QWidget(this);
    auto *layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    dockLeft = new QToolBar(client);
    dockLeft->setObjectName(QStringLiteral("dockLeft"));
    dockLeft->setOrientation(Qt::Vertical);
    dockLeft->setIconSize(QSize(16, 16));
    cEdit = new Editor(client);
    cEdit->setObjectName(QStringLiteral("cEdit"));
    layout->addWidget(dockLeft);
    layout->addWidget(cEdit, 1);
    setWidget(client);
    resize(491, 355);

    createActions();

    FileName = untitledName(m_context.nextUntitledNumber());
    setFileNameShown(FileName);
    SaveFileType = 10;
    // The editor options and the per-document settings.
    setUpDocumentEditor(*cEdit, EditorOptions::load(AppPaths::editorOptionsFile()));
    actWordWrap->setChecked(cEdit->wrapMode() != QsciScintilla::WrapNone);
    releaseWindowKeys();
    ReadEditorSettings();
    highlighting = new DocumentHighlighting(cEdit, m_context.highlighters(), m_context.settings, this);
    highlighting->setUp(m_context.settings.multiHigh);
    connect(highlighting, &DocumentHighlighting::choiceChanged, this, &TfMDI::SyncSaveFilter);
    mView->addMenu(highlighting->menu());
    // The tools bar: "Seria zamian", "Podgląd HTML", a separator, then the highlighters.
    auto *toolsSeparator = new QAction(this);
    toolsSeparator->setSeparator(true);
    contTBAdvFor = QList<QAction *>{search.tMultiReplace, TBXItem5, toolsSeparator}
                   + highlighting->toolbarActions();
    new BracketHighlight(cEdit, *highlighting, m_context.settings, highlighting);
    EditingAids::attach(cEdit, m_context.settings);
    format.withBom = false;
    showSaveFormat();
    IsModified = false;
    ShowModified();

    connect(cEdit, &Editor::changed, this, &TfMDI::changeHandling);
    connect(cEdit, &Editor::changed, this, &DocumentWindow::contentChanged);
    connect(cEdit, &Editor::statusChanged, this, &TfMDI::UpdateStatus);
    // The save format is program-wide: another window may have changed it.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (now & Qt::WindowActive)
                    UpdateStatus();
            });
}

TfMDI::~TfMDI() = default;

QString TfMDI::placementPath() const
{
    return QStringLiteral("fMDI\\");
}

void TfMDI::showError(const QString &message)
{
    Prompts::current().standardError(window(), message);
}

void TfMDI::createActions()
{
    TBXItem2 = createFileActions("TBXItem2");
    mOptions = makeAction(this, {.name = "mOptions", .text = QStringLiteral("Ustawienia..."),
                                 .hint = QStringLiteral("Ustawienia programu"),
                                 .icon = "preferences-system"});
    connect(mOptions, &QAction::triggered, this, &TfMDI::mOptionsClick);

    mSaveComp = makeAction(this, {.name = "mSaveComp",
                                  .text = QStringLiteral("Zapisz plik skompresowany..."),
                                  .hint = QStringLiteral("Zapisz kopię dokumentu w formacie KVZ"),
                                  .icon = "package-x-generic"});
    connect(mSaveComp, &QAction::triggered, this, &TfMDI::mSaveCompClick);
    createSaveFormatActions();

    createEditActions();
    createViewActions();
    const HtmlItems html = createHtmlItems(cEdit, m_context, this);
    mInsert = html.mInsert;
    contTBFormat = html.toolbar;
    mTools = createToolsMenu(cEdit, this);
    mTools->addSeparator();
    mTools->addMenu(html.mToolHTML);
    const PreviewItems preview = createPreviewItems(cEdit, m_context.settings,
                                                    [this] { return format; }, this);
    mTools->addAction(preview.mViewHTML);
    TBXItem5 = preview.TBXItem5;
    mWindow = WindowCommands::createWindowMenu(this, this);
    mWinHor = mWindow->findChild<QAction *>(QStringLiteral("mWinHor"));
    mWinVer = mWindow->findChild<QAction *>(QStringLiteral("mWinVer"));
    mWinCasc = mWindow->findChild<QAction *>(QStringLiteral("mWinCasc"));
    mWinMin = mWindow->findChild<QAction *>(QStringLiteral("mWinMin"));

    mExport = createExportMenu(
        cEdit, [this]() -> const TokenSource * { return highlighting ? highlighting->shown() : nullptr; },
        this);
    printing = new DocumentPrinting(
        cEdit,
        {.highlighter = [this]() -> const TokenSource * {
             return highlighting ? highlighting->shown() : nullptr;
         },
         .font = [this] { return editorFont(*cEdit); },
         .title = [this] { return FileName; }},
        m_context.values, this);
    contFile = {mSave, mSaveAs, mSaveComp, mSaveFormat->menuAction(), mExport->menuAction(),
                printing->mPageSetup, printing->mPrintSetup, printing->mPrintPreview, printing->mPrint,
                mClose};
    contMenu = {mEdit->menuAction(), mView->menuAction(), mInsert->menuAction(),
                mTools->menuAction()};
    contWindow = {mWindow->menuAction()};
    contTBFile = {tSave, printing->tPrint, printing->tPrintPreview, actUndo, actRedo, actCut, actCopy, actPaste};
    contOpt = {mFont, mOptions, mEditOpt, mOptSave};
    dockLeft->addAction(TBXItem2);
    dockLeft->addSeparator();
    dockLeft->addActions({actLineNum, actShowGutter, actShowNonPrint});
    dockLeft->addSeparator();
    dockLeft->addActions({actSaveWin, actSaveISO});
    dockLeft->addSeparator();
    dockLeft->addActions({actSaveUTF, actBOMState});
    dockLeft->addSeparator();
    dockLeft->addAction(actSaveUnix);
}

void TfMDI::createSaveFormatActions()
{
    auto make = [this](const char *name, const QString &menuText, const QString &barText,
                       const QString &hint) {
        return makeAction(this, {.name = name, .text = menuText, .hint = hint,
                                 .checkable = true, .barText = barText});
    };
    actSaveWin = make("actSaveWin", QStringLiteral("Win-1250"), QStringLiteral("Win"),
                      QStringLiteral("Kodowanie Win-1250"));
    actSaveISO = make("actSaveISO", QStringLiteral("ISO 8859-2"), QStringLiteral("ISO"),
                      QStringLiteral("Kodowanie ISO 8859-2"));
    actSaveUTF = make("actSaveUTF", QStringLiteral("UTF-8"), QStringLiteral("UTF-8"),
                      QStringLiteral("Kodowanie UTF-8"));
    actBOMState = make("actBOMState", QStringLiteral("Zapis z BOM"), QStringLiteral("BOM"),
                       QStringLiteral("Zapis z BOM"));
    actSaveUnix = make("actSaveUnix", QStringLiteral("Końce linii jak w UNIX-ie"),
                       QStringLiteral("Unix"), QStringLiteral("Końce linii UNIX"));

    auto *modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (QAction *a : {actSaveWin, actSaveISO, actSaveUTF})
        modes->addAction(a);
    connect(modes, &QActionGroup::triggered, this, [this](QAction *checked) {
        m_context.settings.saveMode = checked == actSaveISO   ? SaveModeIso88592
                                      : checked == actSaveUTF ? SaveModeUtf8
                                                              : SaveModeWindows1250;
    });
    connect(actBOMState, &QAction::toggled, this, [this](bool on) { format.withBom = on; });
    connect(actSaveUnix, &QAction::toggled, this,
            [this](bool on) { m_context.settings.unixLineEnds = on; });

    mSaveFormat = new QMenu(QStringLiteral("Format zapisu"), this);
    mSaveFormat->setObjectName(QStringLiteral("mSaveFormat"));
    mSaveFormat->addActions({actSaveWin, actSaveISO});
    mSaveFormat->addSeparator();
    mSaveFormat->addActions({actSaveUTF, actBOMState});
    mSaveFormat->addSeparator();
    mSaveFormat->addAction(actSaveUnix);
}

void TfMDI::createEditActions()
{
    auto make = [this](const char *name, const QString &text, const QKeySequence &key,
                       const char *icon, void (TfMDI::*handler)()) {
        QAction *a = makeAction(this, {.name = name, .text = text, .hint = text,
                                       .shortcut = key, .icon = icon});
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    actUndo = make("actUndo", QStringLiteral("Cofnij"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                   "edit-undo", &TfMDI::actUndoExecute);
    actRedo = make("actRedo", QStringLiteral("Ponów"), QKeySequence(), "edit-redo",
                   &TfMDI::actRedoExecute);
    actCut = make("actCut", QStringLiteral("Wytnij"), QKeySequence(Qt::CTRL | Qt::Key_X),
                  "edit-cut", &TfMDI::actCutExecute);
    actCopy = make("actCopy", QStringLiteral("Kopiuj"), QKeySequence(Qt::CTRL | Qt::Key_C),
                   "edit-copy", &TfMDI::actCopyExecute);
    actPaste = make("actPaste", QStringLiteral("Wklej"), QKeySequence(Qt::CTRL | Qt::Key_V),
                    "edit-paste", &TfMDI::actPasteExecute);
    mDel = make("mDel", QStringLiteral("Usuń"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                "edit-delete", &TfMDI::mDelClick);
    mSelectAll = make("mSelectAll", QStringLiteral("Zaznacz wszystko"),
                      QKeySequence(Qt::CTRL | Qt::Key_A), "edit-select-all", nullptr);
    connect(mSelectAll, &QAction::triggered, cEdit, [this] { cEdit->selectAll(true); });
    actUndo->setEnabled(false);
    actRedo->setEnabled(false);

    releaseWindowKeys();

    mEdit = new QMenu(QStringLiteral("&Edycja"), this);
    mEdit->setObjectName(QStringLiteral("mEdit"));
    mEdit->addActions({actUndo, actRedo});
    mEdit->addSeparator();
    mEdit->addActions({actCut, actCopy, actPaste, mDel, mSelectAll});
    mEdit->addSeparator();
    // Replacing all of a big text runs on a worker thread with its progress shown.
    search = createSearchItems(cEdit, m_context, this,
                               [this](const QString &what, const std::function<bool(const WriteProgress &)> &work) {
                                   return writeWhilePainting(what, true, work);
                               });
    mEdit->addActions(search.menuItems());

    cPOPMenu = new QMenu(this);
    cPOPMenu->setObjectName(QStringLiteral("cPOPMenu"));
    cPOPMenu->addActions({actCut, actCopy, actPaste});
    cEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdateStatus();
        cPOPMenu->popup(cEdit->mapToGlobal(pos));
    });
    // Paste follows the clipboard, also when another program fills it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TfMDI::UpdateStatus);
}

void TfMDI::releaseWindowKeys()
{
    if (!actUndo)
        return; // the commands do not exist yet; they call this when they do
    // These keys belong to the window's commands, as their menu says, not to
    // the editor's own key map.
    for (const QAction *action : {actUndo, actCut, actCopy, actPaste, mDel, mSelectAll, search.mFind,
                                  search.mFindPrev, search.mFindNext, search.mReplace}) {
        if (!action)
            continue;
        const int code = action->shortcut()[0].toCombined();
        if (QsciCommand *command = cEdit->standardCommands()->boundTo(code)) {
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
    actLineNum = toggle("actLineNum", QStringLiteral("Numerowanie wierszy"), "view-list-ordered");
    actShowGutter = toggle("actShowGutter", QStringLiteral("Pokaż margines"), "sidebar-show");
    actShowNonPrint = toggle("actShowNonPrint", QStringLiteral("Pokaż znaki niedrukowalne"),
                             "view-reveal");
    actWordWrap = toggle("actWordWrap", QStringLiteral("Zawijanie wierszy"), "format-justify-fill");
    connect(actWordWrap, &QAction::triggered, this, [this](bool on) {
        setWordWrap(on);
        FocusEditor();
    });
    connect(actLineNum, &QAction::triggered, this, [this] {
        setLineNumbersShown(*cEdit, !lineNumbersShown(*cEdit));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    connect(actShowGutter, &QAction::triggered, this, [this] {
        setGutterVisible(*cEdit, !gutterVisible(*cEdit));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    connect(actShowNonPrint, &QAction::triggered, this, [this] {
        setEditorOption(*cEdit, EditorOptions::eoShowSpecialChars,
                        !editorOption(*cEdit, EditorOptions::eoShowSpecialChars));
        UpdateStatus();
        FocusEditor();
        WriteEditorSettings();
    });
    mView = new QMenu(QStringLiteral("&Widok"), this);
    mView->setObjectName(QStringLiteral("mView"));
    mView->addActions({actLineNum, actShowNonPrint, actWordWrap});

    auto command = [this](const char *name, const QString &text, const char *icon,
                          void (TfMDI::*handler)()) {
        QAction *a = makeAction(this, {.name = name, .text = text,
                                       .hint = QString(text).remove(QStringLiteral("...")),
                                       .icon = icon});
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mFont = command("mFont", QStringLiteral("Czcionka..."), "preferences-desktop-font",
                    &TfMDI::mFontClick);
    mEditOpt = command("mEditOpt", QStringLiteral("Ustawienia Edytora..."), "document-properties",
                       &TfMDI::mEditOptClick);
    mOptSave = command("mOptSave", QStringLiteral("Zapisz opcje edytora"), "document-save",
                       &TfMDI::mOptSaveClick);
    QFont bold = mOptions->font();
    bold.setBold(true);
    mOptions->setFont(bold); // the group's default item
}

void TfMDI::SyncSaveFilter()
{
    const Highlighter &choice = highlighting->choice();
    SaveFileType = choice.componentName() == QLatin1String("hlGen")
                       ? 10
                       : m_context.highlighters().filterIndexOf(choice);
}

void TfMDI::FocusEditor()
{
    if (cEdit->isVisible() && cEdit->isEnabled())
        cEdit->setFocus();
}

void TfMDI::ReadEditorSettings()
{
    // Without a settings file the option set's own values stay.
    const std::optional<DocumentKeys> keys = m_context.store.readDocumentKeys();
    if (!keys)
        return;
    setLineNumbersShown(*cEdit, keys->lineNumbers);
    setGutterVisible(*cEdit, keys->gutterVisible);
    cEdit->setInsertMode(keys->insertMode);
    setEditorOption(*cEdit, EditorOptions::eoAutoIndent, keys->autoIndent);
    setEditorOption(*cEdit, EditorOptions::eoDragDropEditing, keys->dragDropEditing);
    setEditorOption(*cEdit, EditorOptions::eoShowSpecialChars, keys->showSpecialChars);
    m_context.settings.multiHigh = keys->multiHigh;
}

void TfMDI::WriteEditorSettings()
{
    DocumentKeys keys;
    keys.lineNumbers = lineNumbersShown(*cEdit);
    keys.gutterVisible = gutterVisible(*cEdit);
    keys.insertMode = cEdit->insertMode();
    keys.autoIndent = editorOption(*cEdit, EditorOptions::eoAutoIndent);
    keys.dragDropEditing = editorOption(*cEdit, EditorOptions::eoDragDropEditing);
    keys.showSpecialChars = editorOption(*cEdit, EditorOptions::eoShowSpecialChars);
    keys.multiHigh = m_context.settings.multiHigh;
    QString error;
    if (!m_context.store.writeDocumentKeys(keys, &error))
        showError(fileErrorText(QStringLiteral("Nie można zapisać pliku"), m_context.store.path(),
                                error));
}

void TfMDI::mFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editorFont(*cEdit), window(),
                                            QStringLiteral("Czcionka"));
    if (ok)
        setEditorFont(*cEdit, font);
}

void TfMDI::mEditOptClick()
{
    EditorOptions options = editorOptionsOf(*cEdit);
    if (TfEditorOptions::edit(options, window())) {
        applyEditorOptions(*cEdit, options);
        releaseWindowKeys();
    }
    UpdateStatus();
    WriteEditorSettings();
}

void TfMDI::mOptSaveClick()
{
    QString error;
    if (!editorOptionsOf(*cEdit).save(AppPaths::editorOptionsFile(), &error))
        showError(error);
}

QList<QAction *> TfMDI::shortcutActions() const
{
    return contFile + contOpt
           + QList<QAction *>{actUndo, actRedo, actCut, actCopy, actPaste, mDel, mSelectAll}
           + search.menuItems();
}

void TfMDI::changeHandling()
{
    IsModified = true;
    ShowModified();
    actUndo->setEnabled(!cEdit->isReadOnly() && cEdit->isUndoAvailable());
    actRedo->setEnabled(!cEdit->isReadOnly() && cEdit->isRedoAvailable());
}

void TfMDI::actUndoExecute()
{
    cEdit->undo();
    changeHandling();
}

void TfMDI::actRedoExecute()
{
    cEdit->redo();
    changeHandling();
}

void TfMDI::actCutExecute()
{
    cEdit->cut();
    IsModified = true;
    ShowModified();
}

void TfMDI::actCopyExecute()
{
    cEdit->copy();
    UpdateStatus();
}

void TfMDI::actPasteExecute()
{
    cEdit->paste();
    IsModified = true;
    ShowModified();
}

void TfMDI::mDelClick()
{
    if (cEdit->selLength() > 0)
        cEdit->removeSelectedText();
    IsModified = true;
    ShowModified();
}

void TfMDI::UpdateStatus()
{
    const bool selected = cEdit->selLength() > 0;
    actCut->setEnabled(selected);
    actCopy->setEnabled(selected);
    mDel->setEnabled(selected);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    actPaste->setEnabled(!cEdit->isReadOnly() && clipboard && clipboard->hasText());
    actLineNum->setChecked(lineNumbersShown(*cEdit));
    actShowGutter->setChecked(gutterVisible(*cEdit));
    actShowNonPrint->setChecked(editorOption(*cEdit, EditorOptions::eoShowSpecialChars));
    showSaveFormat();
    emit statusChanged();
}

DocumentWindow::Status TfMDI::status() const
{
    const QPoint caret = cEdit->caretXY();
    static const char *const modeNames[] = {"Normal", "Line", "Column"};
    return Status{
        QString::asprintf("%6d:%3d", caret.y(), caret.x()),
        cEdit->insertMode() ? QStringLiteral("Insert") : QStringLiteral("Overwrite"),
        QString::fromLatin1(modeNames[static_cast<int>(cEdit->selectionMode())]),
    };
}

std::optional<DocumentWindow::EditModes> TfMDI::editModes() const
{
    static const SelectionMode modes[] = {SelectionMode::Normal, SelectionMode::Line,
                                          SelectionMode::Column};
    return EditModes{modes[static_cast<int>(cEdit->selectionMode())], cEdit->insertMode()};
}

void TfMDI::setSelectionMode(SelectionMode mode)
{
    cEdit->setSelectionMode(mode == SelectionMode::Line     ? Editor::SelectionMode::Line
                            : mode == SelectionMode::Column ? Editor::SelectionMode::Column
                                                            : Editor::SelectionMode::Normal);
}

void TfMDI::setInsertMode(bool insert)
{
    cEdit->setInsertMode(insert);
}

void TfMDI::showSaveFormat()
{
    const Settings &settings = m_context.settings;
    actSaveUnix->setChecked(settings.unixLineEnds);
    // A hand-edited mode outside 1..3 checks none of the three.
    QActionGroup *modes = actSaveWin->actionGroup();
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    actSaveWin->setChecked(settings.saveMode == 1);
    actSaveISO->setChecked(settings.saveMode == 2);
    actSaveUTF->setChecked(settings.saveMode == 3);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    actBOMState->setChecked(format.withBom);
}

bool TfMDI::OpenFile(const QString &fileName)
{
    return startLoading(textFileReader(fileName), fileName);
}

bool TfMDI::OpenCompressed(const QString &fileName)
{
    // The text stays untitled.
    return startLoading(compressedFileReader(fileName, memoryAvailable()), QString());
}

bool TfMDI::startLoading(std::unique_ptr<TextReader> reader, const QString &fileName)
{
    QString error;
    if (!reader->open(&error)) {
        showError(error);
        return false;
    }
    const std::optional<qint64> available = memoryAvailable();
    if (available && editorMemoryFor(reader->textSizeEstimate()) > *available) {
        showError(insufficientMemoryText());
        return false;
    }
    // Wrapping measures every line: it waits until the whole text is in.
    cEdit->setWrapMode(QsciScintilla::WrapNone);
    m_loadResult.reset();
    m_loading = new DocumentLoading(cEdit, std::move(reader), this);
    connect(m_loading, &DocumentLoading::progressed, this, &DocumentWindow::progressChanged);
    connect(m_loading, &DocumentLoading::finished, this,
            [this, fileName](bool ok, const TextFileFormat &loaded, const QString &error) {
                loadingFinished(ok, loaded, error, fileName);
            });
    m_loadingName = QFileInfo(fileName.isEmpty() ? FileName : fileName).fileName();
    // The text becomes the file's; what the user types meanwhile changes it.
    IsModified = false;
    setSavingEnabled(false);
    actWordWrap->setEnabled(false);
    m_loading->start();
    if (m_loading)
        emit progressChanged();
    // A small file is in already; a big one goes on loading.
    return m_loadResult.value_or(true);
}

void TfMDI::loadingFinished(bool ok, const TextFileFormat &loaded, const QString &error,
                            const QString &fileName)
{
    m_loading->deleteLater();
    m_loading = nullptr;
    m_loadResult = ok;
    setSavingEnabled(true);
    actWordWrap->setEnabled(true);
    applyWrapPolicy();
    emit progressChanged();
    if (!ok) {
        // The window stays as it was: untitled, empty and unchanged.
        IsModified = false;
        ShowModified();
        if (!error.isEmpty())
            showError(error);
        return;
    }
    // The highlighter heard nothing of the filling: its lines start afresh.
    if (auto *lexer = qobject_cast<ScintillaLexer *>(cEdit->lexer()))
        lexer->restyleAll();
    format.lineFormat = loaded.lineFormat;
    format.streamUtf16 = loaded.streamUtf16;
    if (!fileName.isEmpty()) {
        format.withBom = loaded.withBom;
        actBOMState->setChecked(format.withBom);
        FileName = fileName;
        setFileNameShown(FileName);
        FileExt = fileExtension(fileName);
        highlighting->chooseForExtension(FileExt);
    }
    ShowModified();
    UpdateStatus();
    if (!actWordWrap->isChecked() && cEdit->textLengthUtf8() > kWrapLimit)
        emit hint(QStringLiteral("Duży plik: wiersze nie są zawijane (Widok → Zawijanie wierszy)"));
}

void TfMDI::setSavingEnabled(bool enabled)
{
    // A half-loaded text must never be written, nor one written twice at once.
    for (QAction *save : {mSave, tSave, mSaveAs, mSaveComp})
        save->setEnabled(enabled);
}

void TfMDI::applyWrapPolicy()
{
    // Wrapping a big text would keep the program busy for minutes; it opens
    // unwrapped and the user may wrap it on demand.
    setWordWrap(cEdit->textLengthUtf8() <= kWrapLimit);
}

void TfMDI::setWordWrap(bool on)
{
    cEdit->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    actWordWrap->setChecked(on);
}

std::optional<DocumentWindow::Progress> TfMDI::progress() const
{
    if (m_work)
        return Progress{m_work->what, m_work->percent};
    if (m_loading)
        return Progress{QStringLiteral("Wczytywanie pliku ") + m_loadingName, m_loading->percent()};
    return std::nullopt;
}

void TfMDI::cancelWork()
{
    if (m_work && m_work->cancellable)
        m_work->stop = true;
    if (m_loading)
        m_loading->cancel();
}

bool TfMDI::SaveFile(const QString &fileName)
{
    const Settings &settings = m_context.settings;
    const SaveOptions options{settings.saveMode, settings.unixLineEnds, format.withBom,
                              format.lineFormat};
    const QByteArrayView text = cEdit->textView();
    QString error;
    const bool written = writeWhilePainting(
        QStringLiteral("Zapisywanie pliku ") + QFileInfo(fileName).fileName(), false,
        [&](const WriteProgress &progress) {
            return writeTextFile(fileName, text, options, &error, progress);
        });
    if (!written) {
        showError(error);
        return false;
    }
    return true;
}

bool TfMDI::writeWhilePainting(const QString &what, bool cancellable,
                               const std::function<bool(const WriteProgress &)> &write)
{
    if (cEdit->textLengthUtf8() <= kWriteInOneGo)
        return write({});
    // The worker reads the editor's text where it lies: nothing may change it
    // meanwhile, and the window may not close.
    m_work = std::make_unique<BackgroundWrite>();
    m_work->what = what;
    m_work->cancellable = cancellable;
    BackgroundWrite &work = *m_work;
    const bool readOnly = cEdit->isReadOnly();
    cEdit->setEditsRefused(true);
    setSavingEnabled(false);
    emit progressChanged();

    bool result = false;
    QEventLoop loop;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, &DocumentWindow::progressChanged);
    ticker.start(100);
    QThread *worker = QThread::create([&] {
        result = write([&work](int percent) {
            work.percent = percent;
            return !work.stop;
        });
    });
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;

    m_work.reset();
    cEdit->setEditsRefused(readOnly);
    setSavingEnabled(true);
    emit progressChanged();
    return result;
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
    const QByteArrayView text = cEdit->textView();
    QString error;
    const bool written = writeWhilePainting(
        QStringLiteral("Zapisywanie kopii ") + QFileInfo(choice->path).fileName(), true,
        [&](const WriteProgress &progress) {
            return writeCompressedFile(choice->path, text, format, &error, progress);
        });
    // A copy the user stopped is no error: no file was left behind.
    if (!written && !error.isEmpty())
        showError(error);
}

bool TfMDI::RestoreFromJournal(const JournalEntry &entry)
{
    cEdit->loadUtf8(entry.text);
    if (auto *lexer = qobject_cast<ScintillaLexer *>(cEdit->lexer()))
        lexer->restyleAll();
    format = entry.format;
    actBOMState->setChecked(format.withBom);
    if (!entry.untitled) {
        FileName = entry.name;
        setFileNameShown(FileName);
        FileExt = fileExtension(FileName);
        highlighting->chooseForExtension(FileExt);
    }
    applyWrapPolicy();
    IsModified = true;
    ShowModified();
    UpdateStatus();
    return true;
}

JournalEntry TfMDI::journalEntry() const
{
    return JournalEntry{JournalEntry::Kind::Text, FileName, isUntitled(FileName), format, cEdit->textUtf8()};
}

TfMDI::SaveOutcome TfMDI::saveThroughDialog(QString *writtenPath)
{
    // No overwrite question from the dialog: the program asks after forcing the extension.
    Prompts::FileDialog dialog;
    dialog.filter = m_context.highlighters().openFilter();
    dialog.fileType = SaveFileType;
    dialog.initialPath = FileName;
    const auto choice = Prompts::current().saveFile(window(), dialog);
    if (!choice)
        return SaveOutcome::Cancelled;
    SaveExt = SaveExt::forFileType(choice->fileType, SaveExt);
    const QString path = SaveExt::apply(choice->path, SaveExt);
    if (QFileInfo::exists(path)) {
        const int answer = Prompts::current().confirm(
            window(), QStringLiteral("Plik \"") + QDir::toNativeSeparators(path)
                        + QStringLiteral("\" istnieje!!! Nadpisać?"));
        if (answer != TfConfBox::Yes)
            return SaveOutcome::Cancelled;
    }
    if (!SaveFile(path))
        return SaveOutcome::Failed;
    *writtenPath = path;
    return SaveOutcome::Written;
}

void TfMDI::mOptionsClick()
{
    if (TfOptions::run(m_context, this))
        highlighting->setMultiHigh(m_context.settings.multiHigh);
    UpdateStatus();
    WriteEditorSettings();
}

TfMDI::CloseAnswer TfMDI::askToClose()
{
    // Half a text cannot be saved, and the file itself is untouched: closing
    // stops the load, and what was typed into the half goes with it.
    if (m_loading) {
        m_loading->cancel();
        return CloseAnswer::Accepted;
    }
    return DocumentWindow::askToClose();
}
