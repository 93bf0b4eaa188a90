/*
 * Wraps POSIX descriptors so that each open file is closed once, and builds on them the helpers
 * the savers share. These are open with retry, full writes, running a producer into a descriptor,
 * and exclusive creation of a uniquely named file. A descriptor that failed to open keeps the
 * errno of that failure, so callers read the reason from the object.
 */
#include "platform/fileio/FileDescriptor.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// errno is read here, so the object must be built straight after the failed open, before another
// call can change it.
FileDescriptor::FileDescriptor(int fd)
    : m_fd(fd), m_openError(fd < 0 ? errno : 0)
{
}

FileDescriptor &FileDescriptor::operator=(FileDescriptor &&other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_openError = other.m_openError;
        other.m_fd = -1;
    }
    return *this;
}

int FileDescriptor::close()
{
    if (m_fd < 0)
        return 0;
    // Linux closes the descriptor even when close reports an error, so it is
    // never retried.
    const int result = ::close(m_fd);
    m_fd = -1;
    // EINTR counts as success, since the descriptor is gone either way.
    return result == 0 || errno == EINTR ? 0 : errno;
}

FileDescriptor openPath(const QString &path, int flags, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // O_CLOEXEC is always added, so a child process does not inherit the descriptor.
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return FileDescriptor(fd);
}

int writeAll(int fd, const char *data, qsizetype length)
{
    while (length > 0) {
        // write may take fewer bytes than asked; the loop goes on from where it stopped.
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        length -= written;
    }
    return 0;
}

bool produceInto(int fd, const ContentProducer &produce, QString *error, qint64 *written)
{
    int writeError = 0;
    qint64 total = 0;
    // After the first write error, later pieces are dropped; total counts only pieces fully
    // written.
    const ByteSink sink = [&](const char *piece, qsizetype length) {
        if (writeError == 0) {
            writeError = writeAll(fd, piece, length);
            if (writeError == 0)
                total += length;
        }
    };
    QString produceError;
    const bool produced = produce(sink, &produceError);
    *written = total;
    // A write error wins over produce's own failure.
    if (writeError != 0) {
        *error = systemErrorText(writeError);
        return false;
    }
    if (!produced) {
        *error = produceError;
        return false;
    }
    return true;
}

FileDescriptor createUniqueFile(const QString &base, const QString &suffix, mode_t mode,
                                QString *path)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = base + suffix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
        FileDescriptor file = openPath(name, O_WRONLY | O_CREAT | O_EXCL, mode);
        // Only a clash with an existing name leads to another try. Any other error is returned
        // with *path set to the name that failed.
        if (file.isOpen() || file.openError() != EEXIST) {
            *path = name;
            return file;
        }
    }
    // errno is set before the empty descriptor is built, so its openError() reports EEXIST after
    // 100 clashes.
    errno = EEXIST;
    return FileDescriptor(-1);
}
