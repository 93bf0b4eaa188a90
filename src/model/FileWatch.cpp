#include "model/FileWatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

FileWatch::FileWatch(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FileWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
    // The folder tells of a file put in place by a rename (how many programs
    // save) and of a file created again after it was removed.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
}

void FileWatch::follow(const QString &path)
{
    m_paused = false;
    m_path = QFileInfo(path).absoluteFilePath();
    ++m_generation;
    m_own = FileStamp::of(m_path);
    m_reported = m_own;
    rewatch();
}

void FileWatch::stop()
{
    ++m_generation;
    m_path.clear();
    m_settle.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
}

void FileWatch::look()
{
    if (!m_path.isEmpty() && !m_paused)
        m_settle.start();
}

void FileWatch::pause()
{
    m_paused = true;
    ++m_generation;
    m_settle.stop();
}

void FileWatch::resume()
{
    m_paused = false;
    ++m_generation;
}

bool FileWatch::changedOnDisk() const
{
    return !m_path.isEmpty() && !(FileStamp::of(m_path) == m_own);
}

void FileWatch::acknowledge()
{
    if (!m_path.isEmpty())
        m_reported = FileStamp::of(m_path);
}

void FileWatch::tellAgainLater()
{
    m_reported = m_own;
    look();
}

void FileWatch::rewatch()
{
    if (m_path.isEmpty())
        return;
    // A file replaced or removed drops out of the watch: it goes back in
    // whenever it is there again.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder))
        m_watcher.addPath(folder);
}

void FileWatch::check()
{
    if (m_path.isEmpty() || m_paused)
        return;
    if (m_checking) {
        m_checkAgain = true;
        return;
    }
    m_checking = true;
    const QString path = m_path;
    const int generation = m_generation;
    QPointer<FileWatch> self(this);
    QThreadPool::globalInstance()->start([self, path, generation] {
        const FileStamp now = FileStamp::of(path);
        // The answer goes back through the application object, which outlives
        // every watch; the watch itself is looked for there, on its own thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, now] {
                if (self)
                    self->checked(generation, now);
            },
            Qt::QueuedConnection);
    });
}

void FileWatch::checked(int generation, const FileStamp &now)
{
    m_checking = false;
    if (m_paused)
        return;
    if (generation != m_generation || m_checkAgain) {
        // The document wrote or read the file meanwhile, or more changes came.
        m_checkAgain = false;
        check();
        return;
    }
    rewatch();
    if (!(now == m_own || now == m_reported)) {
        m_reported = now;
        if (now.exists)
            emit changed();
        else
            emit vanished();
    }
    emit looked();
}
