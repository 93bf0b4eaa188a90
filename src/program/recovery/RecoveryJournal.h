#pragma once

#include "program/recovery/JournalEntry.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

class QLockFile;

// This process's journal of unsaved documents: one folder per running
// program under the recovery folder, locked while the program runs, one file
// per document. Files are written by a worker thread, each whole or not at
// all (a new file renamed over the old one after it reached the disk), so
// typing never waits for the disk and a crash leaves the last complete state.
class RecoveryJournal {
public:
    // Makes this process's folder under recoveryDir. Nothing is written when
    // it cannot be made (isOpen() says).
    explicit RecoveryJournal(const QString &recoveryDir);
    // Waits for the writes under way. The folder stays unless closeCleanly()
    // was called: a program that never closed cleanly leaves its texts.
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal &) = delete;
    RecoveryJournal &operator=(const RecoveryJournal &) = delete;

    bool isOpen() const { return !m_folder.isEmpty(); }
    QString folder() const { return m_folder; }

    // Queues the document's state; a later state of the same document not
    // yet written replaces it, and the changes queued after it.
    void write(int document, JournalEntry entry);
    // Queues a change to the text of the document's last state, appended to
    // its file: what a text entry gets instead of its whole text again.
    void append(int document, JournalChange change);
    // True when the document's file cannot take changes (its last state or
    // a change failed to be written): only a whole state will do.
    bool needsWhole(int document) const;
    // Queues the removal of the document's file (saved or closed).
    void remove(int document);
    // Waits until everything queued is on disk.
    void flush();
    // Removes the whole folder: the program closed with nothing left unsaved.
    void closeCleanly();
    // Hears, on the worker thread, why a write failed (a full disk): once,
    // and again only after a write has worked in between. The entry written
    // before stays as it was.
    void setFailureHandler(std::function<void(const QString &reason)> handler);

private:
    // What is still to be written for a document.
    struct Pending {
        bool remove = false;
        std::optional<JournalEntry> whole;
        QList<JournalChange> changes; // after the whole state, or the file's
    };
    void run();
    void apply(int document, const Pending &pending);
    bool writeWhole(const QString &path, const JournalEntry &entry, QString *reason);
    bool appendChanges(const QString &path, const QList<JournalChange> &changes, QString *reason);
    void tellFailure(const QString &reason);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::map<int, Pending> m_pending;
    std::set<int> m_needWhole;
    bool m_busy = false;
    bool m_stop = false;
    std::function<void(const QString &)> m_onFailure;
    bool m_failureTold = false; // the worker's own
    std::thread m_worker;
};

// A document a program that did not close cleanly left behind, and its file.
struct LeftDocument {
    JournalEntry entry;
    QString file; // removed once the document is restored or let go
};

// What programs that did not close cleanly left behind.
struct LeftBehind {
    QList<LeftDocument> documents;
    // Files that could not be read as entries, moved aside under the
    // recovery folder's "uszkodzone" folder: "name: reason" for each.
    QStringList damaged;
    QStringList sessionFolders;
};

// Collects the documents of every session folder under recoveryDir whose
// program no longer runs (its lock is free). Running programs' folders are
// left alone. Damaged files are moved aside, never deleted.
LeftBehind collectLeftBehind(const QString &recoveryDir);
// Moves a file of a session folder into the recovery folder's "uszkodzone"
// folder, named after its session; returns where it went.
QString setJournalFileAside(const QString &file);
// Removes the session folders collectLeftBehind() returned that hold no
// document any more; one whose documents were kept for later stays.
void removeFinishedSessions(const LeftBehind &found);
