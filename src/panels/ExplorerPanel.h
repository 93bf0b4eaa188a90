#pragma once

#include "platform/fileio/FolderEntries.h"

#include <QDockWidget>
#include <QList>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class ExplorerModel;
class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QListView;
class QThread;
class QTimer;
class QToolBar;
namespace ExplorerListing { struct Rows; }

// pnlExplorer: a folder's files for opening. The folder combo pTree shows
// the folder and the ones above it, pBack goes up one folder, the list pList
// shows the folders and the files that fit the mask chosen in pFilter, and a
// double-click opens a folder in the list or a file as a document (a hex
// one when pIsHex is checked). The folder is read on a worker thread and the
// list filled in slices, so a folder of many thousands of files shows its
// first screen at once. The folder is watched: a change in it shows, and
// when it goes away (renamed, moved or deleted, also with a folder above it)
// the list goes to the nearest folder left and a note says so. A folder that
// cannot be read says so in the panel.
class ExplorerPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit ExplorerPanel(QWidget *parent = nullptr);
    ~ExplorerPanel() override;

    QComboBox *pTree = nullptr;
    QToolBar *pBackMenu = nullptr;
    QAction *pBack = nullptr;
    QAction *pFindHere = nullptr; // "Szukaj w tym katalogu"
    QListView *pList = nullptr;
    QCheckBox *pIsHex = nullptr;
    QComboBox *pFilter = nullptr;

    // The masks of pFilter; the tenth is selected, the list's mask stays.
    void setMasks(const QStringList &masks);
    // Whether files can be opened as hex documents (pIsHex is usable).
    void setHexAvailable(bool available);

    // The folder the list shows (or is about to show).
    QString folder() const { return m_folder; }
    // Goes to the folder; a hidden panel reads it when it is shown.
    void setFolder(const QString &path);
    QString mask() const { return m_mask; }
    // The masks pFilter offers.
    QStringList masks() const;
    // The message shown instead of the list; empty while the list shows.
    QString message() const;
    // The note above the list on a folder that went away; empty otherwise.
    QString note() const;
    ExplorerModel *model() const { return m_model; }

    // pListItemDblClick on a row of the list.
    void pListItemDblClick(int row);
    void pFilterChange();
    void pBackClick();

signals:
    // A file to open as a text document, or as a hex one.
    void openFile(const QString &path, bool hex);
    // "Szukaj w tym katalogu": the search in files, in the folder shown.
    void findInFolder(const QString &folder);
    // The folder has been read and all its rows are in the list (or its
    // message is shown).
    void listed();

private:
    void startListing(bool keepView);
    void showRows(quint64 job, const QString &folder, ExplorerListing::Rows rows, bool keepView);
    void showError(quint64 job, const QString &message);
    void fillFolderCombo();
    void watchFolder();
    void folderChanged(const QString &path);
    void showContextMenu(const QPoint &pos);
    void stopJobs();

    ExplorerModel *m_model = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_note = nullptr;
    QTimer *m_slowNote = nullptr;
    QTimer *m_refresh = nullptr;
    QFileSystemWatcher *m_watcher = nullptr;
    QString m_folder;
    std::optional<FolderIdentity> m_folderIdentity; // what m_folder named when it was chosen
    QString m_mask = QStringLiteral("*.*");
    quint64 m_job = 0;
    int m_keptScroll = 0;
    bool m_pending = false; // the folder is to be read when the panel shows
    struct Job {
        QThread *thread;
        std::shared_ptr<std::atomic_bool> stop;
    };
    QList<Job> m_jobs;
};
