#include "document/TfMDI.h"

#include "document/BracketHighlight.h"
#include "document/DocumentHighlighting.h"
#include "document/EditingAids.h"
#include "document/EditorOptions.h"
#include "document/EditorOptionsApply.h"
#include "document/EditorOptionsDialog.h"
#include "document/Kvz.h"
#include "document/SaveExt.h"
#include "document/TextLoad.h"
#include "document/TextSave.h"
#include "document/TfConfBox.h"
#include "platform/editor/Editor.h"
#include "platform/fileio/AtomicFile.h"
#include "platform/highlight/Highlighter.h"
#include "platform/highlight/ScintillaLexer.h"
#include "platform/ini/IniFile.h"
#include "shell/AppPaths.h"
#include "shell/HighlighterSet.h"
#include "shell/Icons.h"
#include "shell/ProgramValues.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"
#include "shell/TfMain.h"
#include "shell/TfOptions.h"
#include "shell/WindowPlacement.h"
#include "tools/ToolsMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QActionGroup>
#include <QMenu>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QMdiArea>
#include <QToolBar>

namespace {
const QString PlacementPath = QStringLiteral("fMDI\\");
const QString CompressedFilter = QStringLiteral("KVZ (*.kvz)|*.kvz|All Files (*.*)|*.*");

QString fileError(const QString &what, const QString &fileName, const QString &reason)
{
    return QStringLiteral("%1 \"%2\". %3").arg(what, QDir::toNativeSeparators(fileName), reason);
}

bool readWholeFile(const QString &fileName, QByteArray *bytes, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = fileError(QStringLiteral("Nie można otworzyć pliku"), fileName, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = fileError(QStringLiteral("Błąd odczytu pliku"), fileName, file.errorString());
        return false;
    }
    return true;
}
} // namespace

TfMDI::TfMDI(TfMain *main)
    : QMdiSubWindow(nullptr), m_main(main)
{
    setObjectName(QStringLiteral("fMDI"));
    setAttribute(Qt::WA_DeleteOnClose);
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

    ProgramValues &values = program();
    values.NewDocNo += 1;
    FileName = untitledName(values.NewDocNo);
    setFileNameShown(FileName);
    SaveFileType = 10;
    // The editor options and the per-document settings.
    setUpDocumentEditor(*cEdit, EditorOptions::load(AppPaths::editorOptionsFile()));
    releaseWindowKeys();
    ReadEditorSettings();
    highlighting = new DocumentHighlighting(cEdit, main->highlighters(), this);
    highlighting->setUp(program().settings.multiHigh);
    connect(highlighting, &DocumentHighlighting::choiceChanged, this, &TfMDI::SyncSaveFilter);
    mView->addMenu(highlighting->menu());
    contTBAdvFor = highlighting->toolbarActions();
    new BracketHighlight(cEdit, *highlighting, highlighting);
    EditingAids::attach(cEdit);
    WithBOM = false;
    showSaveFormat();
    IsModified = false;
    ShowModified();

    connect(cEdit, &Editor::changed, this, &TfMDI::changeHandling);
    connect(cEdit, &Editor::statusChanged, this, &TfMDI::UpdateStatus);

    main->mdiArea()->addSubWindow(this);
    restorePlacement(this, PlacementPath);
    show();
    main->mdiArea()->setActiveSubWindow(this);
    cEdit->setFocus();
}

TfMDI::~TfMDI() = default;

void TfMDI::createActions()
{
    auto make = [this](const QString &name, const QString &text, const QString &hint,
                       const QKeySequence &shortcut, const char *icon) {
        auto *a = new QAction(themeIcon(icon), text, this);
        a->setObjectName(name);
        a->setShortcut(shortcut);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    mSave = make(QStringLiteral("mSave"), QStringLiteral("Zapisz"), QStringLiteral("Zapisz"),
                 QKeySequence(Qt::CTRL | Qt::Key_S), "document-save");
    mSaveAs = make(QStringLiteral("mSaveAs"), QStringLiteral("Zapisz jako..."),
                   QStringLiteral("Zapisz jako"), QKeySequence(Qt::Key_F12), "document-save-as");
    mClose = make(QStringLiteral("mClose"), QStringLiteral("Zamknij"),
                  QStringLiteral("Zamyka bieżący dokument"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                  "window-close");
    mOptions = make(QStringLiteral("mOptions"), QStringLiteral("Ustawienia..."),
                    QStringLiteral("Ustawienia programu"), QKeySequence(), "preferences-system");
    // Toolbar buttons share the menu items' commands but carry their own hints.
    tSave = make(QStringLiteral("tSave"), QStringLiteral("Zapisz"), QStringLiteral("Zapisz"),
                 QKeySequence(), "document-save");
    TBXItem2 = make(QStringLiteral("TBXItem2"), QStringLiteral("Zamknij"),
                    QStringLiteral("Zamknij okno"), QKeySequence(), "window-close");

    connect(mSave, &QAction::triggered, this, &TfMDI::mSaveClick);
    connect(tSave, &QAction::triggered, this, &TfMDI::mSaveClick);
    connect(mSaveAs, &QAction::triggered, this, &TfMDI::mSaveAsClick);
    connect(mClose, &QAction::triggered, this, &TfMDI::mCloseClick);
    connect(TBXItem2, &QAction::triggered, this, &TfMDI::mCloseClick);
    connect(mOptions, &QAction::triggered, this, &TfMDI::mOptionsClick);

    mSaveComp = make(QStringLiteral("mSaveComp"), QStringLiteral("Zapisz plik skompresowany..."),
                     QStringLiteral("Zapisz kopię dokumentu w formacie KVZ"), QKeySequence(),
                     "package-x-generic");
    connect(mSaveComp, &QAction::triggered, this, &TfMDI::mSaveCompClick);
    createSaveFormatActions();

    createEditActions();
    createViewActions();
    mTools = createToolsMenu(cEdit, this);
    createWindowMenu();

    contFile = {mSave, mSaveAs, mSaveComp, mSaveFormat->menuAction(), mClose};
    contMenu = {mEdit->menuAction(), mView->menuAction(), mTools->menuAction()};
    contWindow = {mWindow->menuAction()};
    contTBFile = {tSave, actUndo, actRedo, actCut, actCopy, actPaste};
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
        auto *a = new QAction(menuText, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setIconText(barText);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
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
                       QStringLiteral("Unix"), QStringLiteral("Końce znaków UNIX"));

    auto *modes = new QActionGroup(this);
    modes->setExclusive(true);
    for (QAction *a : {actSaveWin, actSaveISO, actSaveUTF})
        modes->addAction(a);
    connect(modes, &QActionGroup::triggered, this, [this](QAction *checked) {
        program().settings.saveMode = checked == actSaveISO   ? 2
                                      : checked == actSaveUTF ? 3
                                                              : 1;
    });
    connect(actBOMState, &QAction::toggled, this, [this](bool on) { WithBOM = on; });
    connect(actSaveUnix, &QAction::toggled, this,
            [](bool on) { program().settings.unixLineEnds = on; });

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
        auto *a = new QAction(themeIcon(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setToolTip(text);
        a->setStatusTip(text);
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
    for (const QAction *action : {actUndo, actCut, actCopy, actPaste, mDel, mSelectAll}) {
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
        auto *a = new QAction(themeIcon(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setToolTip(text);
        a->setStatusTip(text);
        return a;
    };
    actLineNum = toggle("actLineNum", QStringLiteral("Numerowanie wierszy"), "view-list-ordered");
    actShowGutter = toggle("actShowGutter", QStringLiteral("Pokaż margines"), "sidebar-show");
    actShowNonPrint = toggle("actShowNonPrint", QStringLiteral("Pokaż znaki niedrukowalne"),
                             "view-reveal");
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
    mView->addActions({actLineNum, actShowNonPrint});

    auto command = [this](const char *name, const QString &text, const char *icon,
                          void (TfMDI::*handler)()) {
        auto *a = new QAction(themeIcon(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setStatusTip(QString(text).remove(QStringLiteral("...")));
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
                       : m_main->highlighters().filterIndexOf(choice);
}

void TfMDI::FocusEditor()
{
    if (cEdit->isVisible() && cEdit->isEnabled())
        cEdit->setFocus();
}

void TfMDI::ReadEditorSettings()
{
    // Without a settings file the option set's own values stay.
    if (!QFileInfo::exists(AppPaths::iniFile()))
        return;
    const IniFile ini(AppPaths::iniFile());
    const QString section = QStringLiteral("Opcje");
    auto read = [&](const char *key, bool def) {
        return ini.readBool(section, QString::fromLatin1(key), def);
    };
    setLineNumbersShown(*cEdit, read("LineNum", false));
    setGutterVisible(*cEdit, read("GuttVis", true));
    cEdit->setInsertMode(read("InstMode", true));
    setEditorOption(*cEdit, EditorOptions::eoAutoIndent, read("AutoIndent", true));
    setEditorOption(*cEdit, EditorOptions::eoDragDropEditing, read("DNDEdit", true));
    setEditorOption(*cEdit, EditorOptions::eoShowSpecialChars, read("ShowSpecialChars", false));
    program().settings.multiHigh = read("MultiHigh", true);
}

void TfMDI::WriteEditorSettings()
{
    IniFile ini(AppPaths::iniFile());
    const QString section = QStringLiteral("Opcje");
    auto write = [&](const char *key, bool value) {
        ini.writeBool(section, QString::fromLatin1(key), value);
    };
    write("LineNum", lineNumbersShown(*cEdit));
    write("GuttVis", gutterVisible(*cEdit));
    write("InstMode", cEdit->insertMode());
    write("AutoIndent", editorOption(*cEdit, EditorOptions::eoAutoIndent));
    write("DNDEdit", editorOption(*cEdit, EditorOptions::eoDragDropEditing));
    write("ShowSpecialChars", editorOption(*cEdit, EditorOptions::eoShowSpecialChars));
    write("MultiHigh", program().settings.multiHigh);
    if (!ini.save())
        Prompts::current().standardError(
            m_main, fileError(QStringLiteral("Nie można zapisać pliku"), AppPaths::iniFile(),
                              ini.errorString()));
}

void TfMDI::mFontClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, editorFont(*cEdit), m_main,
                                            QStringLiteral("Czcionka"));
    if (ok)
        setEditorFont(*cEdit, font);
}

void TfMDI::mEditOptClick()
{
    EditorOptions options = editorOptionsOf(*cEdit);
    if (TfEditorOptions::edit(options, m_main)) {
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
        Prompts::current().standardError(m_main, error);
}

QList<QAction *> TfMDI::shortcutActions() const
{
    return contFile + contOpt
           + QList<QAction *>{actUndo, actRedo, actCut, actCopy, actPaste, mDel, mSelectAll};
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

void TfMDI::createWindowMenu()
{
    mWindow = new QMenu(QStringLiteral("&Okno"), this);
    mWindow->setObjectName(QStringLiteral("mWindow"));
    auto add = [this](const char *name, const QString &text, const char *icon, auto handler) {
        QAction *a = mWindow->addAction(themeIcon(icon), text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, m_main, handler);
        return a;
    };
    mWinHor = add("mWinHor", QStringLiteral("Sąsiadująco w pionie"), "view-split-top-bottom",
                  &TfMain::tileStacked);
    mWinVer = add("mWinVer", QStringLiteral("Sąsiadująco w poziomie"), "view-split-left-right",
                  &TfMain::tileSideBySide);
    mWinCasc = add("mWinCasc", QStringLiteral("Kaskada"), "window-duplicate",
                   &TfMain::cascadeDocuments);
    mWinMin = add("mWinMin", QStringLiteral("Minimalizuj okna"), "window-minimize",
                  &TfMain::minimizeDocuments);
    // mWindowList: the open document windows, filled each time the menu opens.
    mWindow->addSeparator();
    connect(mWindow, &QMenu::aboutToShow, this, [this] { m_main->fillWindowList(mWindow); });
}

void TfMDI::UpdateStatus()
{
    const bool selected = cEdit->selLength() > 0;
    actCut->setEnabled(selected);
    actCopy->setEnabled(selected);
    mDel->setEnabled(selected);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    actPaste->setEnabled(!cEdit->isReadOnly() && clipboard && clipboard->hasText());
    if (m_main->activeDocument() != this)
        return;
    const QPoint caret = cEdit->caretXY();
    m_main->cStatusBar->setPanelText(StatusBar::Caret,
                                     QString::asprintf("%6d:%3d", caret.y(), caret.x()));
    m_main->cStatusBar->setPanelText(StatusBar::InsertMode, cEdit->insertMode()
                                                                ? QStringLiteral("Insert")
                                                                : QStringLiteral("Overwrite"));
    static const char *const modeNames[] = {"Normal", "Line", "Column"};
    m_main->cStatusBar->setPanelText(
        StatusBar::SelectionMode,
        QString::fromLatin1(modeNames[static_cast<int>(cEdit->selectionMode())]));
    actLineNum->setChecked(lineNumbersShown(*cEdit));
    actShowGutter->setChecked(gutterVisible(*cEdit));
    actShowNonPrint->setChecked(editorOption(*cEdit, EditorOptions::eoShowSpecialChars));
    showSaveFormat();
}

void TfMDI::showSaveFormat()
{
    const Settings &settings = program().settings;
    actSaveUnix->setChecked(settings.unixLineEnds);
    // A hand-edited mode outside 1..3 checks none of the three.
    QActionGroup *modes = actSaveWin->actionGroup();
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    actSaveWin->setChecked(settings.saveMode == 1);
    actSaveISO->setChecked(settings.saveMode == 2);
    actSaveUTF->setChecked(settings.saveMode == 3);
    modes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    actBOMState->setChecked(WithBOM);
}

void TfMDI::setFileNameShown(const QString &fileName)
{
    setWindowTitle(QFileInfo(fileName).fileName());
    m_main->cStatusBar->setPanelText(StatusBar::Path, QDir::toNativeSeparators(fileName));
}

template <typename Decode>
void TfMDI::fillEditor(qsizetype expectedBytes, Decode decode)
{
    cEdit->beginLoad(expectedBytes);
    const LoadedText loaded = decode([this](const char *data, qsizetype length) {
        cEdit->appendUtf8(data, length);
    });
    cEdit->endLoad();
    // The highlighter heard nothing of the filling: its lines start afresh.
    if (auto *lexer = qobject_cast<ScintillaLexer *>(cEdit->lexer()))
        lexer->restyleAll();
    lineFormat = loaded.lineFormat;
    StreamUtf16 = loaded.streamUtf16;
}

bool TfMDI::OpenFile(const QString &fileName)
{
    QByteArray bytes;
    QString error;
    if (!readWholeFile(fileName, &bytes, &error)) {
        Prompts::current().standardError(m_main, error);
        return false;
    }
    bool withBom = false;
    fillEditor(editorTextSizeEstimate(bytes), [&](const EditorTextSink &sink) {
        const LoadedText loaded = decodeForEditor(bytes, sink);
        withBom = loaded.withBom;
        return loaded;
    });
    bytes.clear();
    WithBOM = withBom;
    actBOMState->setChecked(WithBOM);

    FileName = fileName;
    setFileNameShown(FileName);
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    FileExt = dot >= 0 ? name.mid(dot).toLower() : QString();
    highlighting->chooseForExtension(FileExt);

    IsModified = false;
    ShowModified();
    FormActivate();
    return true;
}

bool TfMDI::SaveFile(const QString &fileName)
{
    const Settings &settings = program().settings;
    QString error;
    const bool written = writeFileAtomically(
        fileName,
        [&](const ByteSink &sink, QString *) {
            encodeForSave(cEdit->textView(), settings.saveMode, settings.unixLineEnds, WithBOM,
                          lineFormat, sink);
            return true;
        },
        &error);
    if (!written) {
        Prompts::current().standardError(
            m_main, fileError(QStringLiteral("Nie można zapisać pliku"), fileName, error));
        return false;
    }
    return true;
}

bool TfMDI::OpenCompressed(const QString &fileName)
{
    QByteArray file;
    QString error;
    if (!readWholeFile(fileName, &file, &error)) {
        Prompts::current().standardError(m_main, error);
        return false;
    }
    QByteArray content;
    if (!kvzInflate(file, &content, &error)) {
        Prompts::current().standardError(m_main, error);
        return false;
    }
    file.clear();
    fillEditor(content.size(), [&](const EditorTextSink &sink) {
        return decodeKvzContent(content, sink);
    });
    return true;
}

void TfMDI::mSaveCompClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = CompressedFilter;
    dialog.fileType = 2;
    dialog.defaultSuffix = QStringLiteral("kvz");
    dialog.confirmOverwrite = true;
    const auto choice = Prompts::current().saveFile(m_main, dialog);
    if (!choice)
        return;
    QString error;
    const bool written = writeFileAtomically(
        choice->path,
        [&](const ByteSink &sink, QString *zlibError) {
            return kvzWrite(cEdit->textView(), StreamUtf16, lineFormat, sink, zlibError);
        },
        &error);
    if (!written) {
        Prompts::current().standardError(
            m_main, fileError(QStringLiteral("Nie można zapisać pliku"), choice->path, error));
    }
}

void TfMDI::ShowModified()
{
    m_main->cStatusBar->setModifiedImage(IsModified);
}

void TfMDI::FormActivate()
{
    m_main->linkDocument(this);
    m_main->cStatusBar->setPanelText(StatusBar::Path, QDir::toNativeSeparators(FileName));
    ShowModified();
    if (program().DocCount == 0)
        m_main->restoreFormattingBars();
    UpdateStatus();
}

TfMDI::SaveOutcome TfMDI::saveThroughDialog(QString *writtenPath)
{
    // No overwrite question from the dialog: the program asks after forcing the extension.
    Prompts::FileDialog dialog;
    dialog.filter = m_main->highlighters().openFilter();
    dialog.fileType = SaveFileType;
    dialog.initialPath = FileName;
    const auto choice = Prompts::current().saveFile(m_main, dialog);
    if (!choice)
        return SaveOutcome::Cancelled;
    SaveExt = SaveExt::forFileType(choice->fileType, SaveExt);
    const QString path = SaveExt::apply(choice->path, SaveExt);
    if (QFileInfo::exists(path)) {
        const int answer = Prompts::current().confirm(
            m_main, QStringLiteral("Plik \"") + QDir::toNativeSeparators(path)
                        + QStringLiteral("\" istnieje!!! Nadpisać?"));
        if (answer != TfConfBox::Yes)
            return SaveOutcome::Cancelled;
    }
    if (!SaveFile(path))
        return SaveOutcome::Failed;
    *writtenPath = path;
    return SaveOutcome::Written;
}

void TfMDI::mSaveClick()
{
    if (isUntitled(FileName)) {
        mSaveAsClick();
        return;
    }
    if (SaveFile(FileName)) {
        IsModified = false;
        ShowModified();
    }
}

void TfMDI::mSaveAsClick()
{
    QString path;
    if (saveThroughDialog(&path) != SaveOutcome::Written)
        return;
    FileName = path;
    setFileNameShown(FileName);
    IsModified = false;
    ShowModified();
}

void TfMDI::mCloseClick()
{
    close();
}

void TfMDI::mOptionsClick()
{
    if (TfOptions::run(m_main))
        highlighting->setMultiHigh(program().settings.multiHigh);
    UpdateStatus();
    WriteEditorSettings();
}

TfMDI::CloseAnswer TfMDI::askToClose()
{
    if (!IsModified)
        return CloseAnswer::Accepted;
    const int answer = Prompts::current().confirm(
        m_main, QStringLiteral("Plik ") + FileName + QStringLiteral(" nie został zapisany!!! Zapisać?"));
    if (answer == TfConfBox::No)
        return CloseAnswer::Accepted;
    if (answer != TfConfBox::Yes)
        return CloseAnswer::Refused;
    if (!isUntitled(FileName))
        return SaveFile(FileName) ? CloseAnswer::Accepted : CloseAnswer::Failed;
    QString path;
    switch (saveThroughDialog(&path)) {
    case SaveOutcome::Written:
        return CloseAnswer::Accepted;
    case SaveOutcome::Cancelled:
        return CloseAnswer::Refused;
    case SaveOutcome::Failed:
        break;
    }
    return CloseAnswer::Failed;
}

TfMDI::CloseAnswer TfMDI::closeWindow()
{
    const CloseAnswer answer = askToClose();
    if (answer == CloseAnswer::Accepted) {
        m_closeAccepted = true;
        close();
    }
    return answer;
}

void TfMDI::closeEvent(QCloseEvent *event)
{
    if (!m_closeAccepted && askToClose() != CloseAnswer::Accepted) {
        event->ignore();
        return;
    }
    m_closeAccepted = true;
    finishClose();
    QMdiSubWindow::closeEvent(event);
}

void TfMDI::finishClose()
{
    storePlacement(this, PlacementPath);
    ProgramValues &values = program();
    values.DocCount -= 1;
    if (values.DocCount == 0)
        m_main->lastDocumentClosed();
}
