/*
 * Carries out the three-step save described in the header with POSIX calls. The target is resolved
 * through its links and checked to be a regular, writable file. The new content is written and
 * synced in a temporary file, the old file gets a second name for the backup, and the temporary
 * file is renamed over the target. Each step first asks the options' fault hook, so a test can
 * make it fail with a chosen error number. Once the temporary file exists, a failure goes through
 * giveUp, which removes the temporary names made so far.
 */
#include "platform/fileio/BackupSave.h"

#include "platform/fileio/FileDescriptor.h"
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SaveMarks.h"
#include "platform/fileio/SaveStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives 0 when no hook is set, so every step runs.
int failure(const BackupSaveOptions &options, BackupSaveStep step)
{
    return options.fault ? options.fault(step) : 0;
}

void syncFolder(const QString &folder)
{
    // Makes the renames in the folder durable; a folder that cannot be opened is skipped without a
    // report.
    FileDescriptor dir = openPath(folder, O_RDONLY | O_DIRECTORY);
    if (dir.isOpen())
        ::fsync(dir.get());
}

QByteArray randomName(const QString &base)
{
    // The result is base plus six characters from the 62 below. No file is made here, so link()
    // itself reports a clash as EEXIST.
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = base;
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))]);
    return QFile::encodeName(name);
}

// After these errors a copy can stand in for the hard link; any other error ends the save.
bool linkUnsupported(int error)
{
    return error == EPERM || error == EXDEV || error == ENOTSUP || error == EMLINK
           || error == ENOSYS;
}

// A second name for the old file under a fresh temporary name: a hard link,
// or where the file system has none, a synced copy. 0, or the error number.
int secondName(const QByteArray &target, const QString &base, QByteArray *name,
               const BackupSaveOptions &options)
{
    // Up to 100 fresh names are tried while link() reports EEXIST. After that, or on an
    // unsupported link, the copy below is made.
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = randomName(base);
        int linkError = failure(options, BackupSaveStep::LinkBackup);
        if (linkError == 0 && ::link(target.constData(), name->constData()) != 0)
            linkError = errno;
        if (linkError == 0)
            return 0;
        if (linkError == EEXIST)
            continue;
        if (!linkUnsupported(linkError))
            return linkError;
        break;
    }
    // The copy is created exclusively under the same base, starts as 0600, and takes the old
    // file's mode before any byte is copied.
    QString copyPath;
    FileDescriptor copy = createUniqueFile(base, QString(), 0600, &copyPath);
    if (!copy.isOpen())
        return copy.openError();
    *name = QFile::encodeName(copyPath);
    FileDescriptor source = openPath(QFile::decodeName(target), O_RDONLY);
    int error = source.isOpen() ? 0 : source.openError();
    struct stat old {};
    if (error == 0 && ::fstat(source.get(), &old) != 0)
        error = errno;
    if (error == 0 && ::fchmod(copy.get(), old.st_mode & 07777) != 0)
        error = errno;
    while (error == 0) {
        char buffer[1 << 16];
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        // An interrupted read is tried again; reading 0 bytes ends the copy.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        else if (got == 0)
            break;
        else
            error = writeAll(copy.get(), buffer, got);
    }
    if (error == 0 && ::fsync(copy.get()) != 0)
        error = errno;
    // A close error is kept only when nothing failed before; the first error is the one returned.
    if (const int closeError = copy.close(); error == 0)
        error = closeError;
    // A failed copy removes its own file here.
    if (error != 0)
        ::unlink(name->constData());
    return error;
}

} // namespace

QString backupName(const QString &path)
{
    return path + QStringLiteral(".bak");
}

bool saveWithBackup(const QString &path, const ContentWriter &write, QString *error,
                    const BackupSaveOptions &options)
{
    // Every check and write below goes to the resolved file, so a link ends up pointing at the new
    // content.
    const QString target = resolveWriteTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat existing {};
    bool exists = true;
    if (::stat(targetName.constData(), &existing) != 0) {
        // A missing target means a new file; any other stat error stops the save before anything
        // is made.
        if (errno != ENOENT) {
            *error = systemErrorText(errno);
            return false;
        }
        exists = false;
    } else if (!S_ISREG(existing.st_mode)) {
        *error = S_ISDIR(existing.st_mode)
                     ? QStringLiteral("%1 jest katalogiem").arg(QDir::toNativeSeparators(target))
                     : QStringLiteral("%1 nie jest zwykłym plikiem").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // A file the user may not write stays as it is, even where its folder
    // would let the new content take its name.
    if (exists && ::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0) {
        *error = systemErrorText(errno);
        return false;
    }

    // 1. The new content beside the old file.
    QString temporaryPath;
    FileDescriptor file;
    if (const int fault = failure(options, BackupSaveStep::CreateTemporary); fault != 0)
        errno = fault;
    else
        file = createUniqueFile(target, QStringLiteral(".tmp-"), exists ? 0600 : 0666, &temporaryPath);
    if (!file.isOpen()) {
        *error = systemErrorText(file.openError() ? file.openError() : errno);
        return false;
    }
    const QByteArray temporaryName = QFile::encodeName(temporaryPath);
    // Gone with the function, after the temporary file is renamed or removed.
    SaveMarkFile mark;
    if (!options.markFolder.isEmpty())
        mark.make(options.markFolder,
                  markForNewFile(SaveMark::Kind::Temporary, target, temporaryPath, file.get()));
    QByteArray backupTemporary;
    // Closes and removes the temporary file and any unfinished backup name, then reports
    // errorNumber. The target's name is never touched here.
    const auto giveUp = [&](int errorNumber) {
        file.close();
        ::unlink(temporaryName.constData());
        if (!backupTemporary.isEmpty())
            ::unlink(backupTemporary.constData());
        *error = systemErrorText(errorNumber);
        return false;
    };
    if (exists) {
        // The owner only where the system lets us; the mode always.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())
            && ::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
            // A user may not give a file away: the new one stays the user's.
        }
        // A mode the system refuses ends the save, unlike a refused owner.
        if (::fchmod(file.get(), existing.st_mode & 07777) != 0)
            return giveUp(errno);
    }
    int fault = failure(options, BackupSaveStep::WriteContent);
    if (fault == 0)
        fault = write(file.get());
    if (fault != 0)
        return giveUp(fault);
    fault = failure(options, BackupSaveStep::SyncTemporary);
    if (fault == 0 && ::fsync(file.get()) != 0)
        fault = errno;
    // close can report a write error held back until now, so it is checked like fsync.
    if (fault == 0)
        fault = file.close();
    if (fault != 0)
        return giveUp(fault);

    // 2. The old file under the backup's name as well.
    if (exists && options.keepBackup) {
        // The backup's second name starts as the target plus ".bak-" and six characters. It
        // becomes the backup only by the rename below, which replaces any older backup at once.
        fault = secondName(targetName, target + QStringLiteral(".bak-"), &backupTemporary, options);
        if (fault != 0)
            return giveUp(fault);
        fault = failure(options, BackupSaveStep::ReplaceBackup);
        if (fault == 0
            && ::rename(backupTemporary.constData(), QFile::encodeName(backupName(target)).constData()) != 0)
            fault = errno;
        if (fault != 0)
            return giveUp(fault);
        // The rename took the temporary backup name away, so a later giveUp must not unlink under
        // it.
        backupTemporary.clear();
    }

    // 3. The new file under the name, in one step.
    if (!options.markFolder.isEmpty())
        stopSaveHereIfAsked("temporary-complete");
    // Before this rename the name holds the old file; after it, the new one.
    fault = failure(options, BackupSaveStep::ReplaceFile);
    if (fault == 0 && ::rename(temporaryName.constData(), targetName.constData()) != 0)
        fault = errno;
    if (fault != 0)
        return giveUp(fault);
    // An error here is not reported; the save already counts as done.
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}
