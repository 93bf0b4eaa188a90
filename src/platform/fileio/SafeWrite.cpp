#include "platform/fileio/SafeWrite.h"

#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/InPlaceWrite.h"
#include "platform/fileio/ReplaceByRename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString resolveWriteTarget(const QString &path)
{
    QString target = path;
    // Bounded: a loop of links ends at a link, which the writer refuses.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        const QString next = info.symLinkTarget();
        if (next.isEmpty())
            break;
        target = next;
    }
    return target;
}

bool writeFileSafely(const QString &path, QByteArrayView data, QString *error,
                     const WriteOptions &options)
{
    return writeFileSafely(
        path,
        [data](const ByteSink &sink, QString *) {
            sink(data.data(), data.size());
            return true;
        },
        error, options);
}

namespace {

bool write(const QString &path, const ContentProducer &produce, QString *error,
           const WriteOptions &options)
{
    const QString target = resolveWriteTarget(path);
    if (QFileInfo(target).isSymLink()) {
        // A loop of links: writing would replace one of them with a file.
        *error = QStringLiteral("Zbyt wiele poziomów dowiązań symbolicznych: %1")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    struct stat existing {};
    if (::stat(QFile::encodeName(target).constData(), &existing) != 0) {
        if (errno != ENOENT) {
            *error = systemErrorText(errno);
            return false;
        }
        return replaceByRename(target, nullptr, produce, error, options.newFileMode, options.markFolder)
               == ReplaceOutcome::Replaced;
    }
    if (S_ISDIR(existing.st_mode)) {
        *error = QStringLiteral("%1 jest katalogiem").arg(QDir::toNativeSeparators(target));
        return false;
    }
    if (!S_ISREG(existing.st_mode))
        return writeToSpecialFile(target, produce, error);
    // A file the user may not write stays as it is, even where its folder
    // would let a new file take its place.
    if (::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) != 0) {
        *error = systemErrorText(errno);
        return false;
    }
    // A file with other names keeps them only when it is written where it stands.
    if (existing.st_nlink == 1) {
        const ReplaceOutcome outcome =
            replaceByRename(target, &existing, produce, error, 0666, options.markFolder);
        if (outcome != ReplaceOutcome::CannotKeep)
            return outcome == ReplaceOutcome::Replaced;
    }
    return writeInPlace(target, existing, produce, options, error);
}

} // namespace

bool writeFileSafely(const QString &path, const ContentProducer &produce, QString *error,
                     const WriteOptions &options)
{
    QString reason;
    const bool written = write(path, produce, &reason, options);
    if (!written && error)
        *error = reason;
    return written;
}
