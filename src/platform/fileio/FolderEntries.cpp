/*
 * Reads a folder's names with opendir and readdir, sorting them into folders and other files.
 * Folders are told apart by the device and inode numbers from stat.
 */
#include "platform/fileio/FolderEntries.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

std::optional<FolderIdentity> folderIdentity(const QString &path)
{
    struct stat st {};
    // stat follows links, so a link to a folder gives the identity of the folder it points to.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

std::optional<FolderEntries> readFolderEntries(const QString &path, int *errorNumber,
                                               const std::atomic_bool *stop)
{
    DIR *dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) {
        if (errorNumber)
            *errorNumber = errno;
        return std::nullopt;
    }
    FolderEntries entries;
    const int fd = ::dirfd(dir);
    // readdir returns null both at the end and on an error, and only errno reset to 0 beforehand
    // tells them apart. For the same reason errno is reset after each entry.
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        // A link to a folder opens as a folder; some file systems give no kind.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            // fstatat, relative to the open folder, follows the link. A broken link or a failed
            // call counts the entry as a file.
            isFolder = ::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        (isFolder ? entries.folders : entries.files) << QFile::decodeName(name);
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        if (errorNumber)
            *errorNumber = readError;
        return std::nullopt;
    }
    return entries;
}
