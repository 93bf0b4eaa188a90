/*
 * Keeps one private folder per running program under the recovery directory, held by a lock file,
 * with one journal file per document written by a background thread. Callers queue a whole state
 * with write, changes with append, or a deletion with remove. The worker takes one document's
 * pending work at a time and does the disk work outside the mutex. It records in m_needWhole each
 * document whose file failed, and append drops that document's changes until a whole state comes.
 * At the next start, collectLeftBehind reads folders whose lock is free and sets damaged files
 * aside; removeFinishedSessions then deletes the folders left without journal files.
 */
#include "program/recovery/RecoveryJournal.h"

#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral("lock");
const QString kDamagedFolder = QStringLiteral("uszkodzone");
const QString kSessionPrefix = QStringLiteral("sesja-");

QString entryFileName(int document)
{
    return QStringLiteral("dokument-%1.kvj").arg(document);
}

QLockFile *lockWithoutTimeout(const QString &path)
{
    auto *lock = new QLockFile(path);
    // A live program keeps its lock however long it runs; only a dead one's
    // lock is stale.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

RecoveryJournal::RecoveryJournal(const QString &recoveryDir)
{
    // The folder name joins the process id and the start time in milliseconds, so two programs, or
    // one started again with a reused pid, get separate folders.
    const QString folder = QDir(recoveryDir).filePath(
        kSessionPrefix
        + QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(
            QDateTime::currentMSecsSinceEpoch()));
    // When the folder cannot be made, m_folder stays empty and no worker thread starts.
    if (!QDir().mkpath(folder))
        return;
    // The unsaved texts are the user's alone, whatever the umask: a folder
    // made wider before is narrowed too.
    const auto onlyOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(recoveryDir, onlyOwner);
    QFile::setPermissions(folder, onlyOwner);
    m_lock.reset(lockWithoutTimeout(QDir(folder).filePath(kLockName)));
    // When the lock cannot be taken at once, m_folder stays empty and no worker starts, as above.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return;
    }
    m_folder = folder;
    // Started last, after m_folder is set, because run and apply read it from the worker thread.
    m_worker = std::thread([this] { run(); });
}

RecoveryJournal::~RecoveryJournal()
{
    // Only a started worker is stopped.
    if (m_worker.joinable()) {
        {
            std::lock_guard guard(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_worker.join();
    }
    // The lock goes with the object; the texts stay for the next start.
}

void RecoveryJournal::write(int document, JournalEntry entry)
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
        Pending &pending = m_pending[document];
        // A whole state replaces anything still queued for the document: older changes and a
        // pending remove alike.
        pending = Pending{};
        pending.whole = std::move(entry);
    }
    m_wake.notify_all();
}

void RecoveryJournal::append(int document, JournalChange change)
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
        Pending &pending = m_pending[document];
        // The file has no state the change could follow, and none is coming.
        if (pending.remove || (!pending.whole && m_needWhole.contains(document))) {
            // operator[] above created an empty Pending, which is erased again so run does not
            // wake for nothing. An entry that already holds queued work stays.
            if (!pending.remove && pending.changes.isEmpty())
                m_pending.erase(document);
            return;
        }
        pending.changes.append(std::move(change));
    }
    m_wake.notify_all();
}

bool RecoveryJournal::needsWhole(int document) const
{
    std::lock_guard guard(m_mutex);
    return m_needWhole.contains(document);
}

void RecoveryJournal::remove(int document)
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
        // A remove replaces whatever was queued, so a document closed before its pending write
        // runs leaves no file.
        m_pending[document] = Pending{true, std::nullopt, {}};
    }
    m_wake.notify_all();
}

void RecoveryJournal::flush()
{
    std::unique_lock guard(m_mutex);
    // Waits until the worker has taken every pending item and finished the one it holds. m_busy
    // covers the moment when the queue is already empty but a write is still under way.
    m_idle.wait(guard, [this] { return m_pending.empty() && !m_busy; });
}

void RecoveryJournal::closeCleanly()
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
        // Queued work is dropped rather than written, since the folder is deleted right after;
        // flush then only waits for a write already in progress.
        m_pending.clear();
    }
    flush();
    m_lock->unlock();
    QDir(m_folder).removeRecursively();
}

void RecoveryJournal::run()
{
    std::unique_lock guard(m_mutex);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stop || !m_pending.empty(); });
        // m_stop is honoured only once the queue is empty, so everything queued before destruction
        // still reaches the disk.
        if (m_pending.empty() && m_stop)
            return;
        // Takes the first queued document and moves its whole Pending out, so new calls for it
        // start a fresh entry.
        auto next = m_pending.begin();
        const int document = next->first;
        const Pending pending = std::move(next->second);
        m_pending.erase(next);
        // Changes that come while this whole state is written follow it:
        // they are kept, not dropped as changes with no state before them.
        if (pending.whole)
            m_needWhole.erase(document);
        m_busy = true;
        // The mutex is released for the disk work, so write, append and remove never wait on a
        // file write.
        guard.unlock();
        apply(document, pending);
        guard.lock();
        m_busy = false;
        // flush waiters are woken only when nothing more is queued; otherwise the loop takes the
        // next item without waiting.
        if (m_pending.empty())
            m_idle.notify_all();
    }
}

namespace {

// The copies of unsaved text are the user's alone.
WriteOptions privateFile()
{
    WriteOptions options;
    options.newFileMode = 0600;
    return options;
}

} // namespace

void RecoveryJournal::apply(int document, const Pending &pending)
{
    const QString path = QDir(m_folder).filePath(entryFileName(document));
    // Removing the file also forgets any earlier failure, so a document number used again starts
    // clean.
    if (pending.remove) {
        QFile::remove(path);
        std::lock_guard guard(m_mutex);
        m_needWhole.erase(document);
        return;
    }
    QString reason;
    bool written = true;
    // The whole state is written first, so the changes queued with it are appended on top of it.
    if (pending.whole)
        written = writeWhole(path, *pending.whole, &reason);
    if (written && !pending.changes.isEmpty())
        written = appendChanges(path, pending.changes, &reason);
    {
        std::lock_guard guard(m_mutex);
        if (written) {
            m_needWhole.erase(document);
        } else {
            m_needWhole.insert(document);
            // Changes queued meanwhile follow a state the file does not hold.
            const auto queued = m_pending.find(document);
            // A queued whole state or remove does not depend on what the file holds, so only
            // batches of changes alone are dropped.
            if (queued != m_pending.end() && !queued->second.whole && !queued->second.remove)
                m_pending.erase(queued);
        }
    }
    // Each success resets reporting: failures in a row are told once, and a failure after a
    // success is told again.
    if (written)
        m_failureTold = false;
    else
        tellFailure(reason);
}

bool RecoveryJournal::writeWhole(const QString &path, const JournalEntry &entry, QString *reason)
{
    // Written beside the name, synced and renamed, every step checked: the
    // old state stays complete until the new one is, also on a full disk.
    const QByteArray header = journalEntryHeader(entry);
    return writeFileSafely(
        path,
        [&](const ByteSink &sink, QString *) {
            // Header and text go out as two pieces, so the text is not copied into one buffer with
            // the header.
            sink(header.constData(), header.size());
            sink(entry.text.constData(), entry.text.size());
            return true;
        },
        reason, privateFile());
}

bool RecoveryJournal::appendChanges(const QString &path, const QList<JournalChange> &changes,
                                    QString *reason)
{
    // The flags hold no O_CREAT, so a missing file fails here, and apply then marks the document
    // as needing a whole state.
    FileDescriptor file = openPath(path, O_WRONLY | O_APPEND);
    if (!file.isOpen()) {
        *reason = systemErrorText(file.openError());
        return false;
    }
    // The size before appending is the length to cut back to if any write fails.
    struct stat before {};
    int failure = ::fstat(file.get(), &before) == 0 ? 0 : errno;
    for (const JournalChange &change : changes) {
        if (failure != 0)
            break;
        const QByteArray bytes = encodeJournalChange(change);
        // The first nonzero result ends the loop, leaving the later changes unwritten.
        failure = writeAll(file.get(), bytes.constData(), bytes.size());
    }
    if (failure == 0 && ::fdatasync(file.get()) != 0)
        failure = errno;
    if (failure != 0) {
        // Cut back to the last whole change: a change that follows a torn
        // one would never be read.
        if (before.st_size > 0 && ::ftruncate(file.get(), before.st_size) == 0)
            ::fdatasync(file.get());
        *reason = systemErrorText(failure);
        return false;
    }
    // An error reported only at close still fails the append.
    if (const int closeError = file.close(); closeError != 0) {
        *reason = systemErrorText(closeError);
        return false;
    }
    return true;
}

void RecoveryJournal::tellFailure(const QString &reason)
{
    // m_failureTold is read and set only from the worker thread, through apply, so it takes no
    // lock.
    if (m_failureTold)
        return;
    m_failureTold = true;
    // The handler is copied under the mutex and called outside it, on the worker thread, so it may
    // call setFailureHandler or needsWhole without deadlocking.
    std::function<void(const QString &)> onFailure;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        onFailure = m_onFailure;
    }
    if (onFailure)
        onFailure(reason);
}

void RecoveryJournal::setFailureHandler(std::function<void(const QString &reason)> handler)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_onFailure = std::move(handler);
}

LeftBehind collectLeftBehind(const QString &recoveryDir)
{
    LeftBehind found;
    const QDir root(recoveryDir);
    // Session folders are visited in name order.
    const QStringList sessions =
        root.entryList({kSessionPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &session : sessions) {
        const QDir dir(root.filePath(session));
        std::unique_ptr<QLockFile> lock(lockWithoutTimeout(dir.filePath(kLockName)));
        // tryLock(0) returns at once. The lock of a program that has died is taken over; a live
        // program's lock makes the folder be skipped.
        if (!lock->tryLock(0))
            continue; // its program still runs
        const QStringList files = dir.entryList({QStringLiteral("*.kvj")}, QDir::Files, QDir::Name);
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            QString error;
            std::optional<JournalEntry> entry;
            if (file.open(QIODevice::ReadOnly))
                entry = decodeJournalEntry(file.readAll(), &error);
            else
                error = polishErrorText(file.errorString());
            file.close();
            if (entry) {
                // Each document keeps the path of the journal file it came from.
                found.documents.append(LeftDocument{std::move(*entry), file.fileName()});
                continue;
            }
            // Files that cannot be read or decoded are moved out of the session folder, so they do
            // not keep removeFinishedSessions from deleting it; the message names their new place.
            found.damaged.append(QDir::toNativeSeparators(setJournalFileAside(file.fileName()))
                                 + QStringLiteral(": ") + error);
        }
        // The folder is unlocked but kept; removeFinishedSessions deletes it later only if no
        // journal files remain.
        lock->unlock();
        found.sessionFolders.append(dir.path());
    }
    return found;
}

QString setJournalFileAside(const QString &file)
{
    const QFileInfo info(file);
    const QDir session = info.dir();
    QDir root = session;
    root.cdUp();
    const QString aside = root.filePath(kDamagedFolder);
    QDir().mkpath(aside);
    // The session folder's name goes in front because every session uses the same file names:
    // dokument-1.kvj from two sessions stays apart.
    const QString target = QDir(aside).filePath(session.dirName() + u'-' + info.fileName());
    // An earlier file under the target name is removed first, because QFile::rename does not
    // replace an existing file.
    QFile::remove(target);
    QFile::rename(file, target);
    return target;
}

void removeFinishedSessions(const LeftBehind &found)
{
    for (const QString &folder : found.sessionFolders) {
        QDir dir(folder);
        // A folder that still holds journal files is kept.
        if (dir.entryList({QStringLiteral("*.kvj")}, QDir::Files).isEmpty())
            dir.removeRecursively();
    }
}
