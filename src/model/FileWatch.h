#pragma once

#include "model/FileStamp.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches the file a document was read from or written to, and tells when
// another program changed, replaced or removed it. The program's own writes
// are taken as the document's (follow() after each), so they are never
// reported; a burst of changes is reported once, after it settles; the file
// is checked on a worker thread, so a slow or remote disk never holds up the
// window.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject *parent = nullptr);

    // From now on watches path, the file as it is now being the document's.
    void follow(const QString &path);
    void stop();
    const QString &path() const { return m_path; }
    // While the program writes the file itself: nothing is told meanwhile.
    void pause();
    void resume();

    // Looks at the file soon, whatever the system told (the window came to
    // the front: a move of a folder above the file sends no notice).
    void look();
    // Whether the file on disk is no longer the one read or written last
    // (checked now, on this thread: before a save).
    bool changedOnDisk() const;
    // Takes the file as it is now as seen: the user chose to keep the
    // document's text, and the same change is not told again.
    void acknowledge();
    // The change just told could not be taken in now (long work runs): it
    // is told again after the next settling time, until it can.
    void tellAgainLater();

    // Changes that follow each other within this time are told once.
    static constexpr int kSettleMs = 200;

signals:
    // Another program wrote the file (or put another file in its place).
    void changed();
    // The file is gone (removed, or moved away).
    void vanished();
    // A look at the file ended, whatever it found (tests wait for it).
    void looked();

private:
    void rewatch();
    void check();
    void checked(int generation, const FileStamp &now);

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    FileStamp m_own;      // the file as read or written last
    FileStamp m_reported; // the last state told (or acknowledged)
    int m_generation = 0; // moves on with every follow(): older checks are stale
    bool m_checking = false;
    bool m_paused = false;
    bool m_checkAgain = false;
};
