#include "program/recovery/RecoveryJournal.h"

#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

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
    const QString folder = QDir(recoveryDir).filePath(
        kSessionPrefix
        + QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(
            QDateTime::currentMSecsSinceEpoch()));
    if (!QDir().mkpath(folder))
        return;
    // The unsaved texts are the user's alone, whatever the umask: a folder
    // made wider before is narrowed too.
    const auto onlyOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile::setPermissions(recoveryDir, onlyOwner);
    QFile::setPermissions(folder, onlyOwner);
    m_lock.reset(lockWithoutTimeout(QDir(folder).filePath(kLockName)));
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return;
    }
    m_folder = folder;
    m_worker = std::thread([this] { run(); });
}

RecoveryJournal::~RecoveryJournal()
{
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
        m_pending[document] = std::move(entry);
    }
    m_wake.notify_all();
}

void RecoveryJournal::remove(int document)
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
        m_pending[document] = std::nullopt;
    }
    m_wake.notify_all();
}

void RecoveryJournal::flush()
{
    std::unique_lock guard(m_mutex);
    m_idle.wait(guard, [this] { return m_pending.empty() && !m_busy; });
}

void RecoveryJournal::closeCleanly()
{
    if (!isOpen())
        return;
    {
        std::lock_guard guard(m_mutex);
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
        if (m_pending.empty() && m_stop)
            return;
        auto next = m_pending.begin();
        const int document = next->first;
        std::optional<JournalEntry> entry = std::move(next->second);
        m_pending.erase(next);
        m_busy = true;
        guard.unlock();
        apply(document, entry);
        guard.lock();
        m_busy = false;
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

void RecoveryJournal::apply(int document, const std::optional<JournalEntry> &entry)
{
    const QString path = QDir(m_folder).filePath(entryFileName(document));
    if (!entry) {
        QFile::remove(path);
        return;
    }
    // Written beside the name, synced and renamed, every step checked: the
    // old state stays complete until the new one is, also on a full disk.
    const QByteArray header = journalEntryHeader(*entry);
    QString reason;
    const bool written = writeFileSafely(
        path,
        [&](const ByteSink &sink, QString *) {
            sink(header.constData(), header.size());
            sink(entry->text.constData(), entry->text.size());
            return true;
        },
        &reason, privateFile());
    if (written) {
        m_failureTold = false;
    } else if (!m_failureTold) {
        m_failureTold = true;
        std::function<void(const QString &)> onFailure;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            onFailure = m_onFailure;
        }
        if (onFailure)
            onFailure(reason);
    }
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
    const QStringList sessions =
        root.entryList({kSessionPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &session : sessions) {
        const QDir dir(root.filePath(session));
        std::unique_ptr<QLockFile> lock(lockWithoutTimeout(dir.filePath(kLockName)));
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
                found.documents.append(LeftDocument{std::move(*entry), file.fileName()});
                continue;
            }
            found.damaged.append(QDir::toNativeSeparators(setJournalFileAside(file.fileName()))
                                 + QStringLiteral(": ") + error);
        }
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
    const QString target = QDir(aside).filePath(session.dirName() + u'-' + info.fileName());
    QFile::remove(target);
    QFile::rename(file, target);
    return target;
}

void removeFinishedSessions(const LeftBehind &found)
{
    for (const QString &folder : found.sessionFolders) {
        QDir dir(folder);
        if (dir.entryList({QStringLiteral("*.kvj")}, QDir::Files).isEmpty())
            dir.removeRecursively();
    }
}
