#include "document/TfMDI.h"

#include "document/SaveExt.h"
#include "document/TextCodec.h"
#include "document/TfConfBox.h"
#include "platform/editor/Editor.h"
#include "platform/fileio/AtomicFile.h"
#include "shell/FileFilters.h"
#include "shell/ProgramValues.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"
#include "shell/TfMain.h"
#include "shell/TfOptions.h"
#include "shell/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QMdiArea>
#include <QToolBar>

namespace {
const QString PlacementPath = QStringLiteral("fMDI\\");
}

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
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    cEdit->setFont(font);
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
    WithBOM = false;
    IsModified = false;
    ShowModified();

    connect(cEdit, &Editor::changed, this, [this] {
        IsModified = true;
        ShowModified();
    });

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
        auto *a = new QAction(QIcon::fromTheme(QString::fromLatin1(icon)), text, this);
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

    contFile = {mSave, mSaveAs, mClose};
    contTBFile = {tSave};
    contOpt = {mOptions};
    dockLeft->addAction(TBXItem2);
}

void TfMDI::setFileNameShown(const QString &fileName)
{
    setWindowTitle(QFileInfo(fileName).fileName());
    m_main->cStatusBar->setPanelText(StatusBar::Path, QDir::toNativeSeparators(fileName));
}

bool TfMDI::OpenFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompts::current().standardError(
            m_main, QStringLiteral("Nie można otworzyć pliku \"%1\". %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Prompts::current().standardError(
            m_main, QStringLiteral("Błąd odczytu pliku \"%1\". %2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return false;
    }
    cEdit->loadUtf8(TextCodec::toEditorText(bytes));
    WithBOM = false;

    FileName = fileName;
    setFileNameShown(FileName);
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    FileExt = dot >= 0 ? name.mid(dot).toLower() : QString();

    IsModified = false;
    ShowModified();
    FormActivate();
    return true;
}

bool TfMDI::SaveFile(const QString &fileName)
{
    const QByteArray bytes =
        TextCodec::fromEditorText(cEdit->textUtf8(), program().settings.unixLineEnds);
    QString error;
    if (!writeFileAtomically(fileName, bytes, &error)) {
        Prompts::current().standardError(
            m_main, QStringLiteral("Nie można zapisać pliku \"%1\". %2")
                        .arg(QDir::toNativeSeparators(fileName), error));
        return false;
    }
    return true;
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
}

TfMDI::SaveOutcome TfMDI::saveThroughDialog(QString *writtenPath)
{
    const auto choice = Prompts::current().saveFile(m_main, FileFilters::openFilter(),
                                                    SaveFileType, FileName);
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
    TfOptions::run(m_main);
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
