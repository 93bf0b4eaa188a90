/*
 * Lays out the explorer dock (folder combo, toolbar, message and note labels, list, hex box, mask
 * combo) and drives the listing of a folder. setFolder cleans the path, rebuilds the folder combo,
 * watches the folder and every folder above it, and starts startListing or defers it while the
 * panel is hidden. startListing reads and arranges the folder on a worker thread and posts the
 * result back, where showRows or showError act only if its job number is still m_job. Watcher
 * events either refresh the list in place after a short settle, or move to the folder's
 * replacement or nearest surviving parent.
 */
#include "panels/ExplorerPanel.h"

#include "panels/ExplorerListing.h"
#include "panels/ExplorerModel.h"
#include "platform/fileio/FolderEntries.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Rows with a light grid line under each.
class GridLines : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints the normal item, then a line along its bottom edge in the palette's Midlight colour;
    // the painter is saved and restored so that pen does not carry into later items.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

ExplorerPanel::ExplorerPanel(QWidget *parent) : QDockWidget(QStringLiteral("Eksplorer"), parent)
{
    setObjectName(QStringLiteral("pnlExplorer"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    pTree = new QComboBox(content);
    pTree->setObjectName(QStringLiteral("pTree"));
    pTree->setMinimumContentsLength(6);
    // The combo's width follows a six-character minimum rather than its longest entry, so deep
    // folders do not widen the dock.
    pTree->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pBackMenu = new QToolBar(content);
    pBackMenu->setObjectName(QStringLiteral("pBackMenu"));
    pBackMenu->setIconSize(QSize(16, 16));
    pBack = pBackMenu->addAction(QIcon::fromTheme(QStringLiteral("go-up")), QStringLiteral("W górę"));
    pBack->setObjectName(QStringLiteral("pBack"));
    pBack->setStatusTip(QStringLiteral("Katalog wyżej"));
    pFindHere = pBackMenu->addAction(QIcon::fromTheme(QStringLiteral("system-search")),
                                     QStringLiteral("Szukaj w tym katalogu"));
    pFindHere->setObjectName(QStringLiteral("pFindHere"));
    pFindHere->setStatusTip(QStringLiteral("Szukaj w tym katalogu"));
    connect(pFindHere, &QAction::triggered, this, [this] { emit findInFolder(m_folder); });
    top->addWidget(pTree, 1);
    top->addWidget(pBackMenu); // always at the right edge
    layout->addLayout(top);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("pMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #a00000;"));
    m_message->hide();
    layout->addWidget(m_message);
    m_note = new QLabel(content);
    m_note->setObjectName(QStringLiteral("pNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    layout->addWidget(m_note);

    m_model = new ExplorerModel(this);
    pList = new QListView(content);
    pList->setObjectName(QStringLiteral("pList"));
    pList->setModel(m_model);
    pList->setUniformItemSizes(true);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts with the edit key or a click on a row already selected; double-click is left
    // for opening.
    pList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    pList->setItemDelegate(new GridLines(pList));
    pList->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(pList, 1);

    pIsHex = new QCheckBox(QStringLiteral("Otwórz w trybie hex"), content);
    pIsHex->setObjectName(QStringLiteral("pIsHex"));
    layout->addWidget(pIsHex);
    pFilter = new QComboBox(content);
    pFilter->setObjectName(QStringLiteral("pFilter"));
    pFilter->setMinimumContentsLength(6);
    pFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(pFilter);
    setWidget(content);
    resize(135, height());

    m_slowNote = new QTimer(this);
    m_slowNote->setSingleShot(true);
    // The loading message appears only when a read takes longer than 200 ms; showRows and
    // showError stop this timer, so a quick folder never shows it.
    m_slowNote->setInterval(200);
    connect(m_slowNote, &QTimer::timeout, this, [this] {
        m_message->setText(QStringLiteral("Wczytywanie katalogu..."));
        m_message->show();
    });
    // A change in the folder is shown once the changes have settled a little.
    m_refresh = new QTimer(this);
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(300);
    // A refresh keeps the view: the old rows stay until the new ones come, and the scroll position
    // is put back once they are all in.
    connect(m_refresh, &QTimer::timeout, this, [this] { startListing(true); });
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ExplorerPanel::folderChanged);

    connect(pList, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { pListItemDblClick(index.row()); });
    connect(pList, &QListView::customContextMenuRequested, this, &ExplorerPanel::showContextMenu);
    connect(pBack, &QAction::triggered, this, &ExplorerPanel::pBackClick);
    connect(pFilter, &QComboBox::activated, this, &ExplorerPanel::pFilterChange);
    connect(pTree, &QComboBox::activated, this, [this](int index) {
        setFolder(pTree->itemData(index).toString());
    });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // A listing put off while the panel was hidden runs when it becomes visible.
        if (visible && m_pending) {
            m_pending = false;
            startListing(false);
        }
    });
    connect(m_model, &ExplorerModel::renameFailed, this, [this](const QString &message) {
        Prompts::current().errorBox(this, message);
    });
    connect(m_model, &ExplorerModel::allRowsIn, this, [this] {
        // The kept scroll is applied only after every slice is in, since before that the list may
        // be too short to reach it.
        if (m_keptScroll > 0) {
            pList->verticalScrollBar()->setValue(m_keptScroll);
            m_keptScroll = 0;
        }
        emit listed();
    });
}

ExplorerPanel::~ExplorerPanel()
{
    // Every worker is told to stop, then each thread is waited for and deleted, so no thread
    // outlives the panel.
    stopJobs();
    for (const Job &job : std::as_const(m_jobs)) {
        job.thread->wait();
        delete job.thread;
    }
}

void ExplorerPanel::setMasks(const QStringList &masks)
{
    // Signals are blocked while the items are replaced; m_mask and the list are not changed here.
    const QSignalBlocker quiet(pFilter);
    pFilter->clear();
    pFilter->addItems(masks);
    // With fewer than ten masks the first one added stays current.
    if (masks.size() > 9)
        pFilter->setCurrentIndex(9);
}

void ExplorerPanel::setHexAvailable(bool available)
{
    pIsHex->setEnabled(available);
    // Switching hex off also unchecks the box, so enabling it later does not bring back an old
    // choice.
    if (!available)
        pIsHex->setChecked(false);
}

QString ExplorerPanel::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

QString ExplorerPanel::note() const
{
    return m_note->isHidden() ? QString() : m_note->text();
}

void ExplorerPanel::setFolder(const QString &path)
{
    if (path.isEmpty())
        return;
    // The folder is kept absolute and cleaned, e.g. "/home/u/../x/" becomes "/home/x".
    m_folder = QDir::cleanPath(QDir(path).absolutePath());
    // The note on a vanished folder and any pending refresh belong to the old folder and are
    // dropped.
    m_note->hide();
    m_refresh->stop();
    fillFolderCombo();
    watchFolder();
    // A hidden explorer reads its folder when it is shown.
    m_pending = isHidden();
    if (!m_pending)
        startListing(false);
}

// The folder and every folder above it: a folder renamed or moved away
// tells nothing through its own watch, only the one it left sees it go.
void ExplorerPanel::watchFolder()
{
    // Old watches go first; the identity taken next is what folderChanged compares against.
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    m_folderIdentity = folderIdentity(m_folder);
    QStringList chain;
    for (QString f = m_folder;; f = ExplorerListing::parentFolder(f)) {
        // Levels missing on disk are left out, since the watcher can only add paths that exist;
        // the walk ends at "/".
        if (QFileInfo(f).isDir())
            chain << f;
        if (f == QStringLiteral("/"))
            break;
    }
    m_watcher->addPaths(chain);
}

void ExplorerPanel::folderChanged(const QString &path)
{
    const std::optional<FolderIdentity> now = folderIdentity(m_folder);
    // Any change in the chain first checks whether m_folder still names the same folder; e.g. when
    // "/a/b" is renamed, the watch on "/a" fires, "/a/b" no longer has an identity, and the panel
    // moves to "/a" with a note.
    if (now != m_folderIdentity) {
        if (now) {
            // Another folder under the same name (or the missing one made):
            // that one is shown now.
            setFolder(m_folder);
        } else {
            // The old path is copied because setFolder replaces m_folder; setFolder also hides the
            // note, so the note is set after it.
            const QString gone = m_folder;
            setFolder(ExplorerListing::nearestFolderLeft(gone));
            m_note->setText(ExplorerListing::folderGoneNote(gone));
            m_note->show();
        }
        return;
    }
    // Changes reported for folders above only matter for spotting that the folder went away; they
    // do not refresh the list.
    if (QDir::cleanPath(path) != m_folder)
        return; // a change in a folder above
    // A hidden panel only marks the folder for reading; a visible one restarts the 300 ms timer,
    // so a burst of changes gives one refresh.
    if (isHidden())
        m_pending = true;
    else
        m_refresh->start();
}

void ExplorerPanel::stopJobs()
{
    for (const Job &job : std::as_const(m_jobs))
        job.stop->store(true);
}

void ExplorerPanel::startListing(bool keepView)
{
    stopJobs();
    // Older jobs are told to stop, and the new job number makes showRows and showError ignore
    // anything they still post.
    const quint64 job = ++m_job;
    // A refresh keeps the old rows on screen until the new ones arrive; any other listing empties
    // the list at once.
    if (!keepView)
        m_model->clear();
    m_slowNote->start();
    auto stop = std::make_shared<std::atomic_bool>(false);
    const QString folder = m_folder;
    const QString mask = m_mask;
    // The worker gets its own copies of folder and mask and a guarded pointer, since the panel may
    // change them or be destroyed while it reads.
    QPointer<ExplorerPanel> self(this);
    QThread *thread = QThread::create([self, job, folder, mask, stop, keepView] {
        int errorNumber = 0;
        std::optional<FolderEntries> entries = readFolderEntries(folder, &errorNumber, stop.get());
        // A stopped job posts nothing, however its read ended.
        if (stop->load())
            return;
        if (!entries) {
            const QString message = ExplorerListing::folderError(folder, errorNumber);
            // Results go back to the panel's thread through a queued call, and the guard drops
            // them if the panel is gone by then.
            QMetaObject::invokeMethod(self, [self, job, message] {
                if (self)
                    self->showError(job, message);
            }, Qt::QueuedConnection);
            return;
        }
        // Filtering and sorting also run on the worker, so the panel's thread only receives
        // finished rows.
        auto rows = std::make_shared<ExplorerListing::Rows>(
            ExplorerListing::arrange(std::move(*entries), mask));
        QMetaObject::invokeMethod(self, [self, job, folder, rows, keepView] {
            if (self)
                self->showRows(job, folder, std::move(*rows), keepView);
        }, Qt::QueuedConnection);
    });
    m_jobs << Job{thread, stop};
    // Each thread removes its own entry from m_jobs when it ends and is deleted later, so a
    // finished job is not stopped or waited for again.
    connect(thread, &QThread::finished, this, [this, thread] {
        m_jobs.removeIf([thread](const Job &j) { return j.thread == thread; });
        thread->deleteLater();
    });
    thread->start();
}

void ExplorerPanel::showRows(quint64 job, const QString &folder, ExplorerListing::Rows rows,
                             bool keepView)
{
    if (job != m_job)
        return;
    m_slowNote->stop();
    m_message->hide();
    // The scroll position is taken before setRows resets the model; allRowsIn puts it back.
    m_keptScroll = keepView ? pList->verticalScrollBar()->value() : 0;
    m_model->setRows(folder, std::move(rows));
}

void ExplorerPanel::showError(quint64 job, const QString &message)
{
    if (job != m_job)
        return;
    m_slowNote->stop();
    // The old rows are cleared so the message stands in place of the list; listed is emitted here
    // because no allRowsIn will come.
    m_model->clear();
    m_message->setText(message);
    m_message->show();
    emit listed();
}

void ExplorerPanel::fillFolderCombo()
{
    const QSignalBlocker quiet(pTree);
    pTree->clear();
    QStringList chain;
    // The chain is built from the root down, e.g. "/a/b" gives "/", "/a", "/a/b"; each item is
    // indented two spaces per level and carries its full path as data.
    for (QString f = m_folder;; f = ExplorerListing::parentFolder(f)) {
        chain.prepend(f);
        if (f == QStringLiteral("/"))
            break;
    }
    const QIcon folderIcon = QIcon::fromTheme(QStringLiteral("folder"));
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &f = chain.at(depth);
        const QString name = f == QStringLiteral("/") ? f : f.mid(f.lastIndexOf(u'/') + 1);
        pTree->addItem(folderIcon, QString(depth * 2, u' ') + name, f);
        pTree->setItemData(depth, QDir::toNativeSeparators(f), Qt::ToolTipRole);
    }
    // The folder itself is the last item and becomes current.
    pTree->setCurrentIndex(int(chain.size()) - 1);
    const QString home = QDir::cleanPath(QDir::homePath());
    // The home folder is offered after a separator only when it is not already in the chain.
    if (!chain.contains(home)) {
        pTree->insertSeparator(pTree->count());
        pTree->addItem(QIcon::fromTheme(QStringLiteral("user-home")),
                       QStringLiteral("Katalog domowy"), home);
    }
}

void ExplorerPanel::pListItemDblClick(int row)
{
    // Rows not yet revealed count as out of range, since rowCount only reports shown rows.
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Folders are entered; files go out through openFile, as hex only when the box is both checked
    // and enabled.
    if (m_model->isFolder(row))
        setFolder(m_model->path(row));
    else
        emit openFile(m_model->path(row), pIsHex->isChecked() && pIsHex->isEnabled());
}

void ExplorerPanel::pFilterChange()
{
    // Nothing is chosen while the combo is empty.
    if (pFilter->currentIndex() < 0)
        return;
    m_mask = pFilter->currentText();
    // Before any folder is set the mask is only remembered.
    if (!m_folder.isEmpty())
        startListing(false);
}

void ExplorerPanel::pBackClick()
{
    if (!m_folder.isEmpty())
        setFolder(ExplorerListing::parentFolder(m_folder));
}

void ExplorerPanel::showContextMenu(const QPoint &pos)
{
    const QModelIndex index = pList->indexAt(pos);
    QMenu menu(this);
    if (index.isValid()) {
        menu.addAction(QStringLiteral("Otwórz"), this,
                       [this, row = index.row()] { pListItemDblClick(row); });
        menu.addAction(QStringLiteral("Zmień nazwę"), this, [this, index] { pList->edit(index); });
        menu.addSeparator();
    }
    // Refresh is offered even with no row under the cursor, and it keeps the scroll position.
    menu.addAction(QStringLiteral("Odśwież"), this, [this] { startListing(true); });
    menu.exec(pList->viewport()->mapToGlobal(pos));
}

QStringList ExplorerPanel::masks() const
{
    QStringList out;
    for (int i = 0; i < pFilter->count(); ++i)
        out << pFilter->itemText(i);
    return out;
}
