#pragma once

#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// An open file of the system, closed when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes the result of open(2): a descriptor, or -1 with errno set.
    explicit FileDescriptor(int fd);
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(other.m_fd), m_openError(other.m_openError)
    {
        other.m_fd = -1;
    }
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { close(); }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Why it did not open: the error number.
    int openError() const { return m_openError; }
    // Closes now: 0, or the error number of a write the system reports only
    // here (quota, network file systems).
    int close();

private:
    int m_fd = -1;
    int m_openError = 0;
};

// open(2) on a path in the system's encoding.
FileDescriptor openPath(const QString &path, int flags, mode_t mode = 0);

// Writes all of data at the file's offset: 0, or the error number.
int writeAll(int fd, const char *data, qsizetype length);

// Runs produce into the open file. False with *error (the system's reason or
// produce's own) when either fails; *written gets the number of bytes.
bool produceInto(int fd, const ContentProducer &produce, QString *error, qint64 *written);

// A new file beside the name base: base + suffix + six random characters,
// created exclusively with the given mode. *path gets its name.
FileDescriptor createUniqueFile(const QString &base, const QString &suffix, mode_t mode,
                                QString *path);
