#include "platform/fileio/InPlaceWrite.h"

#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/SaveStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Copies the whole of one open file into another from their current offsets:
// 0, or the error number.
int copyContent(int from, int to, qint64 *copied)
{
    constexpr qsizetype BufferSize = 1 << 20;
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    *copied = 0;
    for (;;) {
        const ssize_t got = ::read(from, buffer.get(), BufferSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (const int writeError = writeAll(to, buffer.get(), got); writeError != 0)
            return writeError;
        *copied += got;
    }
}

// A durable copy of the file's content in folder, named after the file.
// Empty, with *reason, when the folder cannot take it.
// The copy is marked in markFolder from the moment it exists (*mark).
QString copyInto(const QString &folder, const QString &target, qint64 size, const QString &markFolder,
                 SaveMarkFile *mark, SaveMark *marked, QString *reason)
{
    QString copyPath;
    const QString base = QDir(folder).filePath(QFileInfo(target).fileName());
    FileDescriptor copy = createUniqueFile(base, QStringLiteral(".kopia-"), 0600, &copyPath);
    if (!copy.isOpen()) {
        *reason = systemErrorText(copy.openError());
        return QString();
    }
    if (!markFolder.isEmpty()) {
        *marked = markForNewFile(SaveMark::Kind::OldContent, target, copyPath, copy.get());
        mark->make(markFolder, *marked);
    }
    FileDescriptor source = openPath(target, O_RDONLY);
    int failure = source.isOpen() ? 0 : source.openError();
    qint64 copied = 0;
    if (failure == 0)
        failure = copyContent(source.get(), copy.get(), &copied);
    if (failure == 0 && copied != size)
        failure = EIO; // the file changed under us
    if (failure == 0 && ::fsync(copy.get()) != 0)
        failure = errno;
    if (const int closeError = copy.close(); failure == 0)
        failure = closeError;
    if (failure != 0) {
        ::unlink(QFile::encodeName(copyPath).constData());
        mark->remove();
        *reason = systemErrorText(failure);
        return QString();
    }
    return copyPath;
}

// Writes the new content over the old and cuts the file to its length.
bool overwrite(FileDescriptor &file, const ContentProducer &produce, bool marked, QString *error)
{
    // A test may stop a marked save once the first piece is in: the file is torn.
    const ContentProducer stoppable = [&produce, marked](const ByteSink &sink, QString *reason) {
        bool first = true;
        return produce(
            [&](const char *data, qsizetype size) {
                sink(data, size);
                if (std::exchange(first, false) && marked)
                    stopSaveHereIfAsked("in-place-overwriting");
            },
            reason);
    };
    qint64 written = 0;
    if (!produceInto(file.get(), stoppable, error, &written))
        return false;
    int failure = 0;
    if (::ftruncate(file.get(), written) != 0 || ::fsync(file.get()) != 0)
        failure = errno;
    if (const int closeError = file.close(); failure == 0)
        failure = closeError;
    if (failure != 0)
        *error = systemErrorText(failure);
    return failure == 0;
}

} // namespace

int restoreOldContent(const QString &copyPath, const QString &target)
{
    FileDescriptor copy = openPath(copyPath, O_RDONLY);
    if (!copy.isOpen())
        return copy.openError();
    FileDescriptor file = openPath(target, O_WRONLY);
    if (!file.isOpen())
        return file.openError();
    qint64 copied = 0;
    if (const int failure = copyContent(copy.get(), file.get(), &copied); failure != 0)
        return failure;
    if (::ftruncate(file.get(), copied) != 0 || ::fsync(file.get()) != 0)
        return errno;
    return file.close();
}

bool writeInPlace(const QString &target, const struct stat &existing,
                  const ContentProducer &produce, const WriteOptions &options, QString *error)
{
    // Opened first, so that a file nobody may write costs no copy.
    FileDescriptor file = openPath(target, O_WRONLY);
    if (!file.isOpen()) {
        *error = systemErrorText(file.openError());
        return false;
    }

    QStringList folders{QFileInfo(target).absolutePath()};
    const QString spareFolder = options.spareFolder;
    if (!spareFolder.isEmpty() && QFileInfo(spareFolder).absoluteFilePath() != folders.first())
        folders << QFileInfo(spareFolder).absoluteFilePath();
    // Removed with the function, after the copy.
    SaveMarkFile mark;
    SaveMark marked;
    QString copyPath;
    QString reason;
    for (const QString &folder : folders) {
        copyPath = copyInto(folder, target, existing.st_size, options.markFolder, &mark, &marked, &reason);
        if (!copyPath.isEmpty())
            break;
    }
    if (copyPath.isEmpty()) {
        *error = QStringLiteral("Plik trzeba zapisać w miejscu, a nie można zrobić kopii jego "
                                "dotychczasowej treści (%1)")
                     .arg(reason);
        return false;
    }
    // From here a crash leaves a torn file: the mark says the copy is whole.
    marked.overwriting = true;
    mark.update(marked);

    QString writeError;
    if (overwrite(file, produce, !options.markFolder.isEmpty(), &writeError)) {
        ::unlink(QFile::encodeName(copyPath).constData());
        return true;
    }
    file.close();
    if (restoreOldContent(copyPath, target) == 0) {
        ::unlink(QFile::encodeName(copyPath).constData());
        *error = writeError;
    } else {
        // The user is told where the copy is; a later start must not offer
        // it over a file saved again since.
        *error = QStringLiteral("%1. Dotychczasowa treść pliku jest w kopii: %2")
                     .arg(writeError, QDir::toNativeSeparators(copyPath));
    }
    return false;
}

bool writeToSpecialFile(const QString &target, const ContentProducer &produce, QString *error)
{
    // Without a reader a pipe would block the open for ever; it fails instead.
    FileDescriptor file = openPath(target, O_WRONLY | O_NONBLOCK);
    if (!file.isOpen()) {
        *error = systemErrorText(file.openError());
        return false;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    qint64 written = 0;
    if (!produceInto(file.get(), produce, error, &written))
        return false;
    if (const int closeError = file.close(); closeError != 0) {
        *error = systemErrorText(closeError);
        return false;
    }
    return true;
}
