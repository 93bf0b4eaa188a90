/*
 * Runs a search in files on a thread pool and passes results to the main thread in batches. start
 * builds a Shared state that the walk task and each worker hold by shared_ptr. walkThenSearch
 * lists the files and then starts workers, which claim files by an atomic index, search open texts
 * or file bytes, and post results under a mutex. flush runs on the main thread from a queued call
 * or the 100 ms timer. It takes the pending batch, updates the tally, emits found and progress,
 * and emits finished once the last worker is done and nothing is pending.
 */
#include "findinfiles/FindInFilesRun.h"

#include "findinfiles/FolderWalk.h"
#include "platform/fileio/SystemErrorText.h"

#include <QFile>
#include <QHashFunctions>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A fixed seed, so hashes taken at search time and at replacement compare equal.
size_t contentHash(QByteArrayView bytes)
{
    return qHashBits(bytes.data(), size_t(bytes.size()), 0x4b616c76);
}

// O_NONBLOCK keeps opening a FIFO from blocking, and fstat then refuses anything that is not a
// regular file. vanished is set only for ENOENT. buffer is reused between calls.
bool readWholeFile(const QString &path, QByteArray *buffer, bool *vanished, QString *reason)
{
    *vanished = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *vanished = errno == ENOENT;
        *reason = systemErrorText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        *reason = S_ISREG(st.st_mode) ? systemErrorText(error) : QStringLiteral("To nie jest zwykły plik.");
        return false;
    }
    // A file that grows while it is read is read to its new end.
    qsizetype size = 0;
    // One byte beyond the known size means a file that did not grow ends with a read returning 0,
    // without the buffer doubling. A 10-byte file gets 11 bytes: the first read takes 10, the
    // second returns 0.
    qsizetype room = qsizetype(st.st_size) + 1;
    if (buffer->size() < room)
        buffer->resize(room);
    while (true) {
        // The buffer filled up, so the file grew: its room doubles and reading goes on.
        if (size == buffer->size())
            buffer->resize(buffer->size() * 2);
        const ssize_t got = ::read(fd, buffer->data() + size, size_t(buffer->size() - size));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *reason = systemErrorText(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        size += got;
    }
    ::close(fd);
    // Cuts off the unused room, so size() is the bytes read.
    buffer->truncate(size);
    return true;
}

namespace {

using FileIdentity = QPair<quint64, quint64>; // device, inode

// Device and inode, so any two names reaching the same file give one key; nullopt when stat fails.
std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace

struct FindInFilesRun::Shared {
    Request request;
    // The open texts by the file they stand for, whatever name reaches it.
    QHash<FileIdentity, const OpenText *> openByIdentity;
    std::unique_ptr<FileSearcher> searcher;
    FindInFilesRun *run = nullptr;
    std::atomic_bool stop{false};
    QStringList files;
    // The next index into files to claim; fetch_add gives each file to exactly one worker.
    std::atomic<qsizetype> next{0};
    std::atomic<int> searched{0};
    // Workers still running; the one that takes it from 1 to 0 marks the run done.
    std::atomic<int> workersLeft{0};
    std::atomic_bool done{false};
    // Set while a queued flush is pending, so posts from many workers queue one call between
    // flushes.
    std::atomic_bool flushPosted{false};
    QMutex mutex;
    QList<FileResult> pending;
    int walkedFiles = -1; // set once the walk is over

    void post(FileResult result)
    {
        {
            QMutexLocker lock(&mutex);
            pending.append(std::move(result));
        }
        postFlush();
    }
    void postFlush()
    {
        // exchange returns the old value, so only the first post since flush cleared the flag
        // queues a call.
        if (!flushPosted.exchange(true))
            QMetaObject::invokeMethod(run, &FindInFilesRun::flush, Qt::QueuedConnection);
    }
};

FindInFilesRun::FindInFilesRun(QObject *parent) : QObject(parent)
{
    // The timer keeps progress moving while no results are posted.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &FindInFilesRun::flush);
}

FindInFilesRun::~FindInFilesRun()
{
    // Stops the workers, then waits for them, since they capture this.
    if (m_shared)
        m_shared->stop = true;
    m_pool.waitForDone();
}

bool FindInFilesRun::start(const Request &request, QString *error)
{
    // Any previous run is stopped and waited for before m_shared is replaced.
    cancel();
    m_pool.waitForDone();
    auto searcher = std::make_unique<FileSearcher>(request.searchText, request.options);
    if (!searcher->isValid()) {
        if (error)
            *error = searcher->errorText();
        return false;
    }
    auto shared = std::make_shared<Shared>();
    shared->request = request;
    shared->searcher = std::move(searcher);
    shared->run = this;
    // Open texts whose name cannot be stat'd get no identity; their files are searched on disk.
    for (auto it = shared->request.openTexts.cbegin(); it != shared->request.openTexts.cend(); ++it)
        if (const auto identity = identityOf(it.key()))
            shared->openByIdentity.insert(*identity, &it.value());
    m_shared = shared;
    m_tally = {};
    m_running = true;
    m_clock.start();
    // A worker count set on the run overrides the machine's thread count.
    const int workers = m_workerCount > 0 ? m_workerCount : std::max(1, QThread::idealThreadCount());
    m_pool.setMaxThreadCount(workers);
    // The walk itself runs on the pool and then becomes the first worker.
    m_pool.start([this, shared] { walkThenSearch(shared); });
    m_timer.start();
    return true;
}

void FindInFilesRun::cancel()
{
    if (m_shared)
        m_shared->stop = true;
}

void FindInFilesRun::walkThenSearch(std::shared_ptr<Shared> shared)
{
    const Request &r = shared->request;
    // The walk also ends early once the stop flag is set.
    FolderWalk walk = walkFolder(r.folder, r.mask, r.subfolders, &shared->stop);
    for (const auto &[folder, reason] : std::as_const(walk.unreadable)) {
        FileResult result;
        result.path = folder;
        result.skipped = FileResult::Skipped::Unreadable;
        result.reason = reason;
        shared->post(std::move(result));
    }
    shared->files = std::move(walk.files);
    {
        QMutexLocker lock(&shared->mutex);
        // Under the mutex, so flush reads the count together with the pending results.
        shared->walkedFiles = int(shared->files.size());
    }
    const int workers = std::max(1, m_pool.maxThreadCount());
    // Set before any worker starts, so a quick one cannot take it to zero early. This thread
    // counts as one worker, so workers - 1 more are started.
    shared->workersLeft = workers;
    for (int k = 1; k < workers; ++k)
        m_pool.start([this, shared] { work(shared); });
    work(shared);
}

void FindInFilesRun::work(std::shared_ptr<Shared> shared)
{
    // The matcher keeps a little state of its own: one copy per thread.
    const FileSearcher searcher = *shared->searcher;
    QByteArray buffer;
    const qsizetype count = shared->files.size();
    while (!shared->stop.load(std::memory_order_relaxed)) {
        const qsizetype index = shared->next.fetch_add(1);
        if (index >= count)
            break;
        FileResult result;
        result.path = shared->files[index];
        const OpenText *open = nullptr;
        // Each file is stat'd only when some open text exists.
        if (!shared->openByIdentity.isEmpty()) {
            if (const auto identity = identityOf(result.path))
                open = shared->openByIdentity.value(*identity);
        }
        if (open) {
            result.openText = true;
            result.hits = searcher.searchUtf8(open->utf8, open->codePage);
            // Size and hash of the open text, which replaceFound compares with the window's text
            // later.
            result.size = open->utf8.size();
            result.contentHash = contentHash(open->utf8);
        } else {
            bool vanished = false;
            if (!readWholeFile(result.path, &buffer, &vanished, &result.reason)) {
                result.skipped = vanished ? FileResult::Skipped::Vanished : FileResult::Skipped::Unreadable;
            } else {
                result.hits = searcher.searchFile(buffer);
                if (result.hits.binary) {
                    result.skipped = FileResult::Skipped::Binary;
                } else if (result.hits.count > 0) {
                    result.size = buffer.size();
                    result.contentHash = contentHash(buffer);
                }
            }
        }
        // Only files searched in full count as searched; files without hits are not posted at all.
        if (result.skipped == FileResult::Skipped::No)
            shared->searched.fetch_add(1, std::memory_order_relaxed);
        if (result.skipped != FileResult::Skipped::No || result.hits.count > 0)
            shared->post(std::move(result));
    }
    // fetch_sub returns the old value, so only the last worker marks done and queues the final
    // flush. A stopped run gets here too, since the loop ends.
    if (shared->workersLeft.fetch_sub(1) == 1) {
        shared->done = true;
        shared->postFlush();
    }
}

void FindInFilesRun::flush()
{
    // A copy keeps the state alive through this call; a queued call arriving after finished
    // returns on m_running.
    const std::shared_ptr<Shared> shared = m_shared;
    if (!shared || !m_running)
        return;
    // Cleared before pending is taken, so a result posted between the two queues another flush and
    // is not left behind.
    shared->flushPosted = false;
    QList<FileResult> batch;
    int walkedCount = -1;
    {
        QMutexLocker lock(&shared->mutex);
        batch.swap(shared->pending);
        walkedCount = shared->walkedFiles;
    }
    // walked is emitted once, when the walk's count first shows.
    if (walkedCount >= 0 && m_tally.total != walkedCount) {
        m_tally.total = walkedCount;
        emit walked(walkedCount);
    }
    for (const FileResult &result : std::as_const(batch)) {
        switch (result.skipped) {
        case FileResult::Skipped::No:
            m_tally.withHits += 1;
            m_tally.hits += result.hits.count;
            break;
        case FileResult::Skipped::Binary:
            m_tally.binary += 1;
            break;
        case FileResult::Skipped::Unreadable:
            m_tally.unreadable += 1;
            break;
        case FileResult::Skipped::Vanished:
            m_tally.vanished += 1;
            break;
        }
    }
    m_tally.searched = shared->searched.load();
    if (!batch.isEmpty())
        emit found(batch);
    emit progress(m_tally.searched, m_tally.total);
    if (shared->done.load()) {
        // Whatever was posted after this batch was taken comes first.
        {
            QMutexLocker lock(&shared->mutex);
            if (!shared->pending.isEmpty()) {
                QMetaObject::invokeMethod(this, &FindInFilesRun::flush, Qt::QueuedConnection);
                return;
            }
        }
        m_timer.stop();
        m_running = false;
        // The stop flag as it stands now tells whether the run was cancelled.
        m_tally.cancelled = shared->stop.load();
        m_tally.milliseconds = m_clock.elapsed();
        emit finished(m_tally);
    }
}
