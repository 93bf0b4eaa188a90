/*
 * Prepares and writes the HTML preview file. chooseFolder takes the TempDir setting when
 * lookUpFolder shows it is a user-owned folder closed to others; otherwise it takes the system
 * temporary folder, where write first makes a private mkdtemp folder. write removes whatever
 * stands at the fixed name, creates the file exclusively without following links, and undoes what
 * it made on any failure. remove undoes the same after the preview.
 */
#include "preview/PreviewFile.h"

#include "platform/fileio/FileDescriptor.h"
#include "program/textfile/TextSave.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PreviewFile {

namespace {

QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString writeError(const QString &path, int errorNumber)
{
    return QStringLiteral("Nie można zapisać pliku \"%1\". %2")
        .arg(QDir::toNativeSeparators(path), systemErrorText(errorNumber));
}

} // namespace

QString fileName()
{
    return QStringLiteral("DiradoDovTempVieWHTML$$$.html");
}

FolderFacts lookUpFolder(const QString &path)
{
    struct stat st {};
    // An empty path or any stat failure gives all-false facts, which chooseFolder treats as
    // unusable.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {S_ISDIR(st.st_mode), st.st_uid == ::geteuid(), (st.st_mode & (S_IWGRP | S_IWOTH)) != 0};
}

FolderChoice chooseFolder(const QString &tempDirSetting, const QString &systemTemp,
                          const FolderLookup &lookup)
{
    if (!tempDirSetting.isEmpty()) {
        const FolderFacts facts = lookup(tempDirSetting);
        // A setting that fails any check falls back to the system folder with a private subfolder,
        // never to an error.
        if (facts.isFolder && facts.ownedByUser && !facts.writableByOthers)
            return {withSlash(tempDirSetting), false};
    }
    return {withSlash(systemTemp), true};
}

QString systemTempFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

QByteArray content(QByteArrayView editorUtf8, const SaveOptions &save)
{
    return encodeForSave(editorUtf8, save.mode, save.unixEnds, save.bom, save.lineFormat);
}

QByteArray charset(SaveMode saveMode)
{
    switch (saveMode) {
    case SaveModeIso88592: return QByteArrayLiteral("iso-8859-2");
    case SaveModeUtf8: return QByteArrayLiteral("utf-8");
    case SaveModeWindows1250: break;
    }
    return QByteArrayLiteral("windows-1250"); // encodeForSave's choice for any other mode too
}

std::optional<Written> write(const FolderChoice &choice, const QByteArray &content, QString *error)
{
    Written written;
    QString folder = choice.folder;
    if (choice.makePrivate) {
        // mkdtemp replaces the six X's in place, so pattern then holds the name of the folder it
        // made, with mode 0700.
        QByteArray pattern = QFile::encodeName(choice.folder + QStringLiteral("kalvero-XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            *error = writeError(choice.folder + fileName(), errno);
            return std::nullopt;
        }
        written.privateFolder = QFile::decodeName(pattern);
        folder = withSlash(written.privateFolder);
    }
    written.path = folder + fileName();
    const QByteArray path = QFile::encodeName(written.path);

    // Whatever stands at the name goes first (a link is removed, never
    // followed); then the file is made new, and a link that appears meanwhile
    // makes the creation fail rather than be written through.
    const auto fail = [&](int errorNumber, bool created) {
        *error = writeError(written.path, errorNumber);
        if (created)
            ::unlink(path.constData());
        // The folder goes after the file, since rmdir refuses a folder that is not empty.
        if (!written.privateFolder.isEmpty())
            ::rmdir(QFile::encodeName(written.privateFolder).constData());
        return std::nullopt;
    };
    // ENOENT means nothing stood there; any other refusal, such as a folder at the name, stops
    // before anything is created.
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return fail(errno, false);
    FileDescriptor file = openPath(written.path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   S_IRUSR | S_IWUSR);
    // failure holds an error number, 0 for success: the open's, else the write's, else the
    // close's, so the first error is the one reported.
    int failure = file.isOpen() ? writeAll(file.get(), content.constData(), content.size())
                                : file.openError();
    if (file.isOpen()) {
        const int closed = file.close();
        if (failure == 0)
            failure = closed;
    }
    // created is true only when the open succeeded, so a file that another process made at the
    // name is not removed.
    if (failure != 0)
        return fail(failure, file.openError() == 0);
    return written;
}

void remove(const Written &written)
{
    if (!written.path.isEmpty())
        ::unlink(QFile::encodeName(written.path).constData());
    if (!written.privateFolder.isEmpty())
        ::rmdir(QFile::encodeName(written.privateFolder).constData());
}

} // namespace PreviewFile
