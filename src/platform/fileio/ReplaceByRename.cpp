#include "platform/fileio/ReplaceByRename.h"

#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/SaveStop.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The names of a file's extended attributes (ACLs among them); false when
// they cannot be read. A file system without them has none.
bool attributeNames(const QByteArray &path, int fd, QList<QByteArray> *names)
{
    for (;;) {
        const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0)
                                     : ::llistxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(size, '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), list.size())
                                    : ::llistxattr(path.constData(), list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return false;
        list.truncate(got);
        *names = list.split('\0');
        names->removeAll(QByteArray());
        return true;
    }
}

// Gives the new file exactly the extended attributes of the old one.
bool copyAttributes(const QByteArray &from, int to)
{
    QList<QByteArray> wanted;
    QList<QByteArray> present;
    if (!attributeNames(from, -1, &wanted) || !attributeNames(QByteArray(), to, &present))
        return false;
    for (const QByteArray &name : present)
        if (!wanted.contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    for (const QByteArray &name : wanted) {
        const ssize_t size = ::lgetxattr(from.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t got = ::lgetxattr(from.constData(), name.constData(), value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// Makes the new file what the old one was to the system. Owner first: a
// change of owner clears the set-id bits and capabilities, which come after.
bool takeOverIdentity(const QByteArray &oldPath, const struct stat &old, int fd)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return copyAttributes(oldPath, fd) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

void syncFolder(const QString &folder)
{
    FileDescriptor dir = openPath(folder, O_RDONLY | O_DIRECTORY);
    if (dir.isOpen())
        ::fsync(dir.get());
}

bool refusedByFolder(int errorNumber)
{
    return errorNumber == EACCES || errorNumber == EPERM || errorNumber == EROFS;
}

} // namespace

ReplaceOutcome replaceByRename(const QString &target, const struct stat *existing,
                               const ContentProducer &produce, QString *error, unsigned newFileMode,
                               const QString &markFolder)
{
    const QByteArray targetName = QFile::encodeName(target);
    QString temporaryPath;
    // A new file gets the permissions asked for (the umask applies); a
    // replacement stays private until it has the old file's.
    FileDescriptor file = createUniqueFile(target, QStringLiteral(".tmp-"),
                                           existing ? 0600 : mode_t(newFileMode), &temporaryPath);
    if (!file.isOpen()) {
        if (existing && refusedByFolder(file.openError()))
            return ReplaceOutcome::CannotKeep;
        *error = systemErrorText(file.openError());
        return ReplaceOutcome::Failed;
    }
    const QByteArray temporaryName = QFile::encodeName(temporaryPath);
    // Gone with the function, after the temporary file is renamed or removed.
    SaveMarkFile mark;
    if (!markFolder.isEmpty())
        mark.make(markFolder, markForNewFile(SaveMark::Kind::Temporary, target, temporaryPath, file.get()));
    const auto giveUp = [&](ReplaceOutcome outcome) {
        file.close();
        ::unlink(temporaryName.constData());
        return outcome;
    };

    if (existing && !takeOverIdentity(targetName, *existing, file.get()))
        return giveUp(ReplaceOutcome::CannotKeep);
    qint64 written = 0;
    if (!produceInto(file.get(), produce, error, &written))
        return giveUp(ReplaceOutcome::Failed);
    if (::fsync(file.get()) != 0) {
        *error = systemErrorText(errno);
        return giveUp(ReplaceOutcome::Failed);
    }
    if (const int closeError = file.close(); closeError != 0) {
        *error = systemErrorText(closeError);
        return giveUp(ReplaceOutcome::Failed);
    }
    if (!markFolder.isEmpty()) // a document's save, not the journal's or the settings'
        stopSaveHereIfAsked("temporary-complete");
    if (::rename(temporaryName.constData(), targetName.constData()) != 0) {
        const int renameError = errno;
        // A file that is a mount point, or another user's in a sticky folder.
        if (existing && (refusedByFolder(renameError) || renameError == EBUSY))
            return giveUp(ReplaceOutcome::CannotKeep);
        *error = systemErrorText(renameError);
        return giveUp(ReplaceOutcome::Failed);
    }
    syncFolder(QFileInfo(target).absolutePath());
    return ReplaceOutcome::Replaced;
}
